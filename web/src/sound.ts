// SPDX-License-Identifier: GPL-3.0-or-later
// Sound cues through Web Audio. Browsers let a page sound only after the player's first
// press or key, so the audio starts then; at most one cue sounds at a time.
import { inflate } from './packed';

export class SoundCues {
    private context: AudioContext | null = null;
    private readonly buffers = new Map<string, AudioBuffer>();
    private playing: AudioBufferSourceNode | null = null;
    private pending: string | null = null;
    /** The last cue asked for, for tests and for the curious. */
    lastCue = '';

    /** Call from a press or a key: the first one opens the audio. */
    unlock(): void {
        if (this.context !== null)
            return;
        const Context = window.AudioContext ?? (window as unknown as { webkitAudioContext?: typeof AudioContext }).webkitAudioContext;
        if (Context === undefined)
            return;
        try {
            this.context = new Context();
        } catch {
            return;
        }
        void this.context.resume().catch(() => undefined);
        if (this.pending !== null) {
            const cue = this.pending;
            this.pending = null;
            void this.play(cue);
        }
    }

    /** Starts the named cue and returns at once; a cue still sounding stops. */
    playCue(fileName: string): void {
        this.lastCue = fileName;
        document.documentElement.dataset.cue = fileName;
        if (this.context === null) {
            // Kept for the first gesture: the opening cue cannot sound before it.
            this.pending = fileName;
            return;
        }
        void this.play(fileName);
    }

    private async play(fileName: string): Promise<void> {
        const context = this.context;
        if (context === null)
            return;
        try {
            this.playing?.stop();
        } catch {
            // already ended
        }
        this.playing = null;
        try {
            const buffer = await this.buffer(context, fileName);
            const source = context.createBufferSource();
            source.buffer = buffer;
            source.connect(context.destination);
            this.playing = source;
            source.start();
            // What started sounding last: tests read it, players hear it.
            document.documentElement.dataset.cueStarted = fileName;
        } catch {
            // A cue that cannot sound costs the game nothing.
        }
    }

    private async buffer(context: AudioContext, fileName: string): Promise<AudioBuffer> {
        const known = this.buffers.get(fileName);
        if (known)
            return known;
        const packed = packedSounds()[fileName];
        if (packed === undefined)
            throw new Error(`no sound ${fileName}`);
        const bytes = await inflate(packed);
        const data = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength) as ArrayBuffer;
        // Safari before 14.1 answers only by callback.
        const buffer = await new Promise<AudioBuffer>((resolve, reject) => {
            const answer = context.decodeAudioData(data, resolve, reject) as Promise<AudioBuffer> | undefined;
            answer?.then(resolve, reject);
        });
        this.buffers.set(fileName, buffer);
        return buffer;
    }
}

let sounds: Record<string, string> | null = null;

// The wave files wait in a data block of the page, read at the first cue: the page starts
// without parsing them.
function packedSounds(): Record<string, string> {
    if (sounds === null)
        sounds = JSON.parse(document.getElementById('flitta-sounds')?.textContent ?? '{}') as Record<string, string>;
    return sounds;
}

export const OpeningCue = 'Tada.wav';
export const EndOfRunCue = 'Ding.wav';
export const RandomCues = ['VornScream.wav', 'Hello.wav', 'KespoLaugh.wav', 'Uh-oh.wav', 'Stigma.wav'];
