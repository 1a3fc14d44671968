// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the page: the settings, the core, the pictures, then the main window with its
// menu, and the windows its commands open.
import './compat';
import { version } from 'flitta:assets';
import type { PackedPicture } from 'flitta:assets';
import { loadCore, type FlittaCore } from './core';
import { ClassResultsWindow } from './classresults';
import { ExperimentWindow, meadowRaster } from './experiment';
import { askText, el, messageBox } from './dialogs';
import { decimalSeparator, Game, Pictures, ResetDescription } from './game';
import { copyText } from './logbox';
import { MenuBar } from './menus';
import { StatusNote } from './note';
import { ProjectorView } from './projector';
import { unpackPicture } from './packed';
import type { Picture } from './raster';
import { ReportWindow } from './report';
import { loadLiveFlags, OpenReportKey, PlayerNameKey, Settings } from './settings';
import { SoundCues } from './sound';
import { AboutWindow, dataDisplayOptions, FieldCodeWindow, HelpWindow, soundOptions } from './windows';

declare const FLITTA_LEGEND: Record<string, string>;

const Caption = `Flitta v${version}`;
const TitlePicture = 'Flitta.bmp';
const FirstStartNotice = 'Setting Basic Configuration';
const FirstStartCaption = 'Info Box';

function label(id: string, text: string, left: number, top: number): HTMLElement {
    return el('span', { id, class: 'label', style: `left:${left}px;top:${top}px` }, text);
}

function button(id: string, caption: string, description: string, rect: [number, number, number, number]): HTMLButtonElement {
    const [left, top, width, height] = rect;
    return el('button', { id, type: 'button', 'aria-description': description,
        style: `left:${left}px;top:${top}px;width:${width}px;height:${height}px` }, caption);
}

/** "yyyy-MM-dd HHmm" and the ISO 8601 local time with its offset, to the second. */
function timeTexts(now: Date): { fileStamp: string; saved: string } {
    const two = (n: number) => String(n).padStart(2, '0');
    const date = `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}`;
    const offset = -now.getTimezoneOffset();
    const zone = offset === 0 ? 'Z'
        : `${offset > 0 ? '+' : '-'}${two(Math.floor(Math.abs(offset) / 60))}:${two(Math.abs(offset) % 60)}`;
    return {
        fileStamp: `${date} ${two(now.getHours())}${two(now.getMinutes())}`,
        saved: `${date}T${two(now.getHours())}:${two(now.getMinutes())}:${two(now.getSeconds())}${zone}`,
    };
}

/** The name as part of a file name: line ends and tabs become blanks, refused characters "_". */
export function fileNameSafe(text: string): string {
    return text.replace(/[\t\r\n]/g, ' ').replace(/[\p{Cc}\p{Cf}/\\:*?"<>|]/gu, '_').trim();
}

function runFileName(player: string, code: string, stamp: string): string {
    let name = fileNameSafe(player);
    // A name of dots alone would name a folder.
    if (name === '' || /^\.+$/.test(name))
        name = 'Run';
    return `${name.slice(0, 64)} ${code} ${stamp}.txt`;
}

function download(fileName: string, text: string): void {
    const url = URL.createObjectURL(new Blob([text], { type: 'text/plain;charset=utf-8' }));
    const link = el('a', { href: url, download: fileName, hidden: '' });
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60_000);
}

/** The code a link names with #field=CODE (either version): the meadow's code, or the reason it was refused. */
function linkedField(core: FlittaCore): { code: string | null; refusal: string | null } {
    const match = /(?:^#|&)field=([^&]*)/.exec(location.hash);
    if (!match)
        return { code: null, refusal: null };
    let text = match[1];
    try {
        text = decodeURIComponent(text);
    } catch {
        // kept as typed
    }
    const reading = core.decodeFieldCode(text);
    return reading.ok ? { code: core.encodeFieldCode({ seed: reading.seed, rules: reading.rules }), refusal: null }
        : { code: null, refusal: reading.message };
}

async function start(): Promise<void> {
    const storage = (() => {
        try {
            return window.localStorage;
        } catch {
            return null;
        }
    })();
    const settings = new Settings(storage ?? new MemoryStorage());
    const loaded = loadLiveFlags(settings);
    // The core compiles and the pictures unpack while the first-start notice is read; the
    // notice is drawn first, so it shows as soon as it would without them.
    const pictures: Pictures = {};
    let unpacking: Promise<void>[] = [];
    let titlePicture: Promise<void> | undefined;
    let coreLoading: Promise<FlittaCore> | null = null;
    const beginLoading = (): Promise<FlittaCore> => {
        if (coreLoading === null) {
            coreLoading = loadCore();
            coreLoading.catch(() => undefined);
            // The pictures wait in a data block of the page. Start-up needs only the title
            // picture; the others are needed by the first Reset.
            const packed = JSON.parse(document.getElementById('flitta-pictures')?.textContent ?? '{}') as Record<string, PackedPicture>;
            unpacking = Object.entries(packed).map(async ([name, picture]) => {
                pictures[name] = await unpackPicture(picture);
            });
            titlePicture = unpacking[Object.keys(packed).indexOf(TitlePicture)];
            Promise.all(unpacking).catch(() => undefined);
        }
        return coreLoading;
    };
    if (loaded.firstStart) {
        const notice = messageBox(FirstStartNotice, FirstStartCaption);
        await drawn();
        beginLoading();
        await notice;
    }
    const coreReady = beginLoading();
    const [core] = await Promise.all([coreReady, titlePicture]);
    if (loaded.error !== null)
        await messageBox(`${loaded.error}.`);
    const flags = loaded.flags;
    const allPictures = Promise.all(unpacking);

    document.title = Caption;
    const sound = new SoundCues();
    const Button3 = button('Button3', 'Foraging Data', 'Copy the run log to the clipboard', [24, 16, 265, 33]);
    const log = el('pre', { id: 'log', class: 'logbox', tabindex: '0', role: 'textbox', 'aria-readonly': 'true', 'aria-multiline': 'true',
        'aria-label': 'Run log', 'aria-description': 'One line per visit: visit number, flower, reward, cost and, when shown, the reward/cost ratio' });
    const totals = {
        Label3: label('Label3', 'Total Reward:', 16, 8),
        Label4: label('Label4', '0', 105, 8),
        Label5: label('Label5', 'Ratio:', 176, 8),
        Label6: label('Label6', '0', 216, 8),
        Label1: label('Label1', 'Total Cost:', 16, 32),
        Label2: label('Label2', '0', 86, 32),
    };
    const panel2 = el('div', { id: 'Panel2', role: 'group', 'aria-label': 'Totals' },
        totals.Label3, totals.Label4, totals.Label5, totals.Label6, totals.Label1, totals.Label2);
    const Button1 = button('Button1', 'Reset', ResetDescription, [72, 496, 75, 25]);
    const Button2 = button('Button2', 'Exit', 'End the program', [168, 496, 75, 25]);
    const fieldCode = el('p', { id: 'FieldCodeLabel', hidden: '' });
    const experimentLabel = el('p', { id: 'ExperimentLabel', hidden: '' });
    const field = el('canvas', { id: 'field', width: '500', height: '500', tabindex: '0', role: 'application' });
    const panel1 = el('div', { id: 'Panel1' }, field);
    const announcer = el('div', { id: 'announcer', class: 'visually-hidden', 'aria-live': 'polite', 'aria-atomic': 'true' });
    const printLog = el('pre', { id: 'print-log', 'aria-hidden': 'true' });
    const copyNote = new StatusNote('CopyNote');
    // The tab order of the desktop: Reset, Exit, the log, Foraging Data, the field.
    const form = el('main', { id: 'Form1', 'aria-label': Caption }, Button1, Button2, log, Button3, copyNote.element, panel2, fieldCode, experimentLabel, panel1);

    const game = new Game(core, pictures, {
        Button1, Button2, Button3, field, log, fieldCode, experimentLabel, announcer, copyNote,
        totals: { Label2: totals.Label2, Label4: totals.Label4, Label5: totals.Label5, Label6: totals.Label6 },
    }, settings, flags, sound, allPictures);

    // The windows are made when first wanted: the page is playable sooner.
    const about = once(() => new AboutWindow(pictures[TitlePicture]));
    const help = once(() => new HelpWindow(FLITTA_LEGEND));
    const sounds = once(() => soundOptions(settings, ([, after15, random]) => {
        flags.PlaySoundAfter15 = after15;
        flags.PlayRandomSounds = random;
    }));
    const dataDisplay = once(() => dataDisplayOptions(settings));
    const report = once(() => new ReportWindow(core, settings, decimalSeparator, () => settings.readString(PlayerNameKey, '')));
    const classResults = once(() => new ClassResultsWindow(core, decimalSeparator));
    const projector = once(() => new ProjectorView(settings));
    let meadowPicture: Picture | null = null;
    const play = (code: string) => {
        game.setPendingField(code);
        game.StartRun();
    };
    const codeWindow = once(() => new FieldCodeWindow(core, play));
    const experiment = once(() => new ExperimentWindow(core, {
        currentCode: () => game.fieldCode,
        play,
        show: (code) => projector().show(code, pictureOf(code)),
    }));
    // The meadow of a code as it looks at the start of a run.
    const pictureOf = (code: string): Picture => (code === game.fieldCode && meadowPicture !== null ? meadowPicture
        : meadowRaster(core, pictures, code));

    const print = () => {
        // File > Print prints the log, whatever a lesson plan printed before.
        document.body.classList.remove('print-plan');
        printLog.textContent = game.log.text().replace(/\r\n/g, '\n');
        const title = document.title;
        document.title = 'Flitta Data';
        window.addEventListener('afterprint', () => {
            document.title = title;
        }, { once: true });
        window.print();
    };
    const saveRun = async () => {
        const seed = game.fieldSeed;
        const code = game.fieldCode;
        if (seed === null || code === null)
            return;
        const rules = core.decodeFieldCode(code).rules;
        // Taken now: the run goes on while the box is open.
        const flowers = game.route;
        const logText = game.log.text();
        const player = await askText('Save Run', "Player's name:", settings.readString(PlayerNameKey, ''));
        if (player === null)
            return;
        const { fileStamp, saved } = timeTexts(new Date());
        const text = core.composeRunFile({ seed, rules, player, saved, version, flowers }, logText);
        download(runFileName(player, code, fileStamp), text);
        const kept = core.storedPlayerName(player).trim();
        try {
            if (kept !== '' && kept !== settings.readString(PlayerNameKey, ''))
                settings.writeString(PlayerNameKey, kept);
        } catch (e) {
            await messageBox(`${e instanceof Error ? e.message : String(e)}.`);
        }
        report().nameChanged();
    };

    const menu = new MenuBar([
        { id: 'Item1', caption: 'File', items: [
            { id: 'Reset1', caption: 'Reset', action: () => game.StartRun() },
            { id: 'SaveRun1', caption: 'Save Run...', action: () => void saveRun(), separatorBefore: true, enabled: false },
            { id: 'Print1', caption: 'Print', action: print },
            { id: 'Exit1', caption: 'Exit', action: () => game.requestExit(), separatorBefore: true },
        ] },
        { id: 'Options1', caption: 'Options', items: [
            { id: 'Sounds1', caption: 'Sounds', action: () => sounds().open() },
            { id: 'DataDisplay1', caption: 'Data Display', action: () => dataDisplay().open(), enabled: !flags.DataOptionsDisabled },
        ] },
        { id: 'Meadow1', caption: 'Meadow', items: [
            { id: 'PlayFieldCode1', caption: 'Play Field Code...', action: () => codeWindow().open() },
            { id: 'Replay1', caption: 'Replay This Meadow', enabled: false, action: () => {
                if (game.fieldCode !== null)
                    play(game.fieldCode);
            } },
            { id: 'CopyFieldCode1', caption: 'Copy Field Code', enabled: false, action: () => {
                if (game.fieldCode !== null)
                    void copyText(game.fieldCode);
            } },
            { id: 'ShowFieldCode1', caption: 'Show Field Code to the Class', enabled: false, action: () => {
                if (game.fieldCode !== null && meadowPicture !== null)
                    projector().show(game.fieldCode, meadowPicture);
            } },
            { id: 'Experiment1', caption: 'Experiment...', action: () => experiment().open() },
            { id: 'ClassResults1', caption: 'Class Results...', action: () => classResults().open() },
            { id: 'RunReport1', caption: 'Run Report', action: () => report().open(), separatorBefore: true, enabled: false },
        ] },
        { id: 'Help1', caption: 'Help', items: [
            { id: 'Help2', caption: 'Help', action: () => help().showOrRaise() },
            { id: 'About1', caption: 'About', action: () => about().showOrRaise(), separatorBefore: true },
        ] },
    ]);

    game.listener = {
        meadowShown: (shown) => {
            for (const id of ['Replay1', 'CopyFieldCode1', 'ShowFieldCode1', 'SaveRun1'])
                menu.setEnabled(id, shown);
        },
        runStarted: (code, layout, picture) => {
            meadowPicture = picture;
            menu.setEnabled('RunReport1', false);
            report().runStarted(code, layout, picture);
        },
        visitBooked: (route, runEnded) => {
            menu.setEnabled('RunReport1', true);
            report().visitBooked(route, runEnded, settings.readBool(OpenReportKey, true));
        },
    };

    const linked = linkedField(core);
    game.setPendingField(linked.code, linked.refusal);
    window.addEventListener('hashchange', () => {
        const next = linkedField(core);
        game.setPendingField(next.code, next.refusal);
    });

    const loading = document.getElementById('loading');
    loading?.remove();
    document.body.prepend(menu.root, form, announcer, printLog);
    game.FormCreate();

    // The first press or key opens the audio, as browsers require.
    const unlock = () => sound.unlock();
    document.addEventListener('pointerdown', unlock, { capture: true });
    document.addEventListener('keydown', unlock, { capture: true });
    // Enter clicks the default button Reset when no control of its own takes it.
    form.addEventListener('keydown', (event) => {
        if (event.key !== 'Enter' || event.defaultPrevented)
            return;
        const target = event.target as HTMLElement;
        if (target.closest('button, a, input, textarea, select, canvas, [role="menuitem"]'))
            return;
        event.preventDefault();
        Button1.click();
    });
    document.addEventListener('keydown', (event) => {
        if (!(event.ctrlKey || event.metaKey) || event.altKey || event.shiftKey)
            return;
        const key = event.key.toLowerCase();
        if (key === 's' && menu.isEnabled('SaveRun1')) {
            event.preventDefault();
            void saveRun();
        } else if (key === 'g') {
            event.preventDefault();
            codeWindow().open();
        }
    });
    Button1.focus();
    document.body.dataset.ready = 'true';
    document.documentElement.dataset.flittaReady = '1';
}

/** After the next frame is drawn, or a moment, where a hidden page draws no frames. */
function drawn(): Promise<void> {
    return new Promise((resolve) => {
        const timer = setTimeout(resolve, 50);
        requestAnimationFrame(() => setTimeout(() => {
            clearTimeout(timer);
            resolve();
        }, 0));
    });
}

/** The value of make(), made at the first call. */
function once<T>(make: () => T): () => T {
    let made: T | undefined;
    return () => (made ??= make());
}

/** Stands in for localStorage where the browser allows none: the options last for the visit. */
class MemoryStorage implements Storage {
    private readonly items = new Map<string, string>();
    get length(): number {
        return this.items.size;
    }
    clear(): void {
        this.items.clear();
    }
    getItem(key: string): string | null {
        return this.items.get(key) ?? null;
    }
    key(index: number): string | null {
        return [...this.items.keys()][index] ?? null;
    }
    removeItem(key: string): void {
        this.items.delete(key);
    }
    setItem(key: string, value: string): void {
        this.items.set(key, value);
    }
}

function startFailed(error: unknown): void {
    console.error(error);
    if (document.documentElement.getAttribute('data-flitta-too-old') === '1')
        return;
    const message = error instanceof Error ? error.message : String(error);
    const box = document.getElementById('loading') ?? document.body;
    box.textContent = `Flitta could not start: ${message}`;
}

// The page's first script says so in plain words where the engine is too old.
if (document.documentElement.getAttribute('data-flitta-too-old') !== '1')
    start().catch(startFailed);
