// SPDX-License-Identifier: GPL-3.0-or-later
// The player's options, kept in the browser's localStorage under one key as the settings
// file's section Main: the same seven keys with the same texts (the version, "1", "0"), read
// with the same rule. A missing, empty or damaged entry is a first start.

import { version } from 'flitta:assets';

export const SettingsStorageKey = 'flitta.settings.v1';
/** Written at every start, read by nothing. */
export const SettingsVersion = version;

export type BoolKey =
    | 'PlayOpeningSound'
    | 'PlaySoundAfter15'
    | 'CostBenefitOption'
    | 'DisplaySummaryInfo'
    | 'PlayRandomSounds'
    | 'DataOptionsDisabled';

/** The keys in the order a first start writes them, with what a first start writes. */
export const FirstStartValues: ReadonlyArray<readonly [string, string]> = [
    ['Version', SettingsVersion],
    ['PlayOpeningSound', '1'],
    ['PlaySoundAfter15', '1'],
    ['CostBenefitOption', '1'],
    ['DisplaySummaryInfo', '1'],
    ['PlayRandomSounds', '1'],
    ['DataOptionsDisabled', '0'],
];

/** The default a key reads as when it is missing or not a whole number. */
export const Defaults: Readonly<Record<BoolKey, boolean>> = {
    PlayOpeningSound: true,
    PlaySoundAfter15: true,
    CostBenefitOption: true,
    DisplaySummaryInfo: true,
    PlayRandomSounds: true,
    DataOptionsDisabled: false,
};

// Besides the seven: the report's own option and the name Save Run last took.
export const OpenReportKey = 'OpenReportAtRunEnd';
export const PlayerNameKey = 'PlayerName';
/** Where the class's copy of flitta.html is published; empty: none given. */
export const ClassPageAddressKey = 'ClassPageAddress';

/** The whole-number rule the stored texts are read by (the core's readWholeNumber): null for no whole number. */
export type WholeNumberRule = (text: string) => number | null;

export function readBoolText(text: string | undefined, fallback: boolean, readWholeNumber: WholeNumberRule): boolean {
    if (text === undefined)
        return fallback;
    const value = readWholeNumber(text);
    return value === null ? fallback : value !== 0;
}

export class WriteRefused extends Error {}

/** The entry's keys and texts as stored; null for a missing, empty or damaged entry. */
function readSection(storage: Storage): Map<string, [string, string]> | null {
    let raw: string | null;
    try {
        raw = storage.getItem(SettingsStorageKey);
    } catch {
        return null;
    }
    if (raw === null)
        return null;
    let parsed: unknown;
    try {
        parsed = JSON.parse(raw);
    } catch {
        return null;
    }
    if (typeof parsed !== 'object' || parsed === null || Array.isArray(parsed))
        return null;
    // Key names match without regard to case, as in the settings file; the stored spelling is kept.
    const section = new Map<string, [string, string]>();
    for (const [key, value] of Object.entries(parsed as Record<string, unknown>)) {
        if (typeof value === 'string')
            section.set(key.toLowerCase(), [key, value]);
        else if (typeof value === 'number' || typeof value === 'boolean')
            section.set(key.toLowerCase(), [key, String(value)]);
    }
    return section.size === 0 ? null : section;
}

export class Settings {
    constructor(private readonly storage: Storage, private readonly readWholeNumber: WholeNumberRule) {}

    /** True when the entry is missing, empty or damaged: a first start. */
    isFirstStart(): boolean {
        return readSection(this.storage) === null;
    }

    readBool(key: BoolKey | string, fallback: boolean): boolean {
        return readBoolText(readSection(this.storage)?.get(key.toLowerCase())?.[1], fallback, this.readWholeNumber);
    }

    readString(key: string, fallback: string): string {
        return readSection(this.storage)?.get(key.toLowerCase())?.[1] ?? fallback;
    }

    /** Replaces the key's text in place, or adds it at the end; other keys stay as they are. */
    writeString(key: string, value: string): void {
        const section = readSection(this.storage) ?? new Map<string, [string, string]>();
        const found = section.get(key.toLowerCase());
        section.set(key.toLowerCase(), [found ? found[0] : key, value]);
        const entry: Record<string, string> = {};
        for (const [name, text] of section.values())
            entry[name] = text;
        try {
            this.storage.setItem(SettingsStorageKey, JSON.stringify(entry));
        } catch {
            throw new WriteRefused(`Unable to write to the browser's storage (${SettingsStorageKey})`);
        }
    }

    writeBool(key: string, value: boolean): void {
        this.writeString(key, value ? '1' : '0');
    }

    /** A damaged entry is replaced whole by a first start. */
    writeFirstStart(): void {
        try {
            this.storage.removeItem(SettingsStorageKey);
        } catch {
            // the writes below report it
        }
        for (const [key, value] of FirstStartValues)
            this.writeString(key, value);
    }
}

/** The live flags: what the game consults instead of the stored entry. */
export interface LiveFlags {
    PlayOpeningSound: boolean;
    PlaySoundAfter15: boolean;
    PlayRandomSounds: boolean;
    CostBenefitOption: boolean;
    DisplaySummaryInfo: boolean;
    DataOptionsDisabled: boolean;
}

/** Start-up: a first start writes the seven keys; otherwise Version is written and the flags read. */
export function loadLiveFlags(settings: Settings): { flags: LiveFlags; firstStart: boolean; error: string | null } {
    const firstStart = settings.isFirstStart();
    let error: string | null = null;
    try {
        if (firstStart)
            settings.writeFirstStart();
        else
            settings.writeString('Version', SettingsVersion);
    } catch (e) {
        error = e instanceof Error ? e.message : String(e);
    }
    const read = (key: BoolKey) => (firstStart ? Defaults[key] : settings.readBool(key, Defaults[key]));
    return {
        flags: {
            PlayOpeningSound: read('PlayOpeningSound'),
            PlaySoundAfter15: read('PlaySoundAfter15'),
            PlayRandomSounds: read('PlayRandomSounds'),
            CostBenefitOption: read('CostBenefitOption'),
            DisplaySummaryInfo: read('DisplaySummaryInfo'),
            DataOptionsDisabled: read('DataOptionsDisabled'),
        },
        firstStart,
        error,
    };
}
