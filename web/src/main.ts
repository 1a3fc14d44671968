// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the page: the settings, the core, the pictures, then the main window with its
// menu, and the windows its commands open.
import './compat';
import { version } from 'flitta:assets';
import type { PackedPicture } from 'flitta:assets';
import { loadCore, type FlittaCore, type LocalTime } from './core';
import { ClassResultsWindow } from './classresults';
import { ExperimentWindow, meadowRaster } from './experiment';
import { askText, el, messageBox } from './dialogs';
import { decimalSeparator, Game, Pictures, resetDescription } from './game';
import { catalogueLanguages, t } from './i18n';
import { applyLanguage, chooseLanguage, LanguageKey, LanguageWindow, linkedLanguageTag } from './language';
import { copyText, logTabStop } from './logbox';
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

const TitlePicture = 'Flitta.bmp';

function label(id: string, text: string, left: number, top: number): HTMLElement {
    return el('span', { id, class: 'label', style: `left:${left}px;top:${top}px` }, text);
}

function button(id: string, caption: string, description: string, rect: [number, number, number, number]): HTMLButtonElement {
    const [left, top, width, height] = rect;
    return el('button', { id, type: 'button', 'aria-description': description,
        style: `left:${left}px;top:${top}px;width:${width}px;height:${height}px` }, caption);
}

/** The browser's local time, as the core writes it into a run file and its name. */
function localTime(now: Date): LocalTime {
    return { year: now.getFullYear(), month: now.getMonth() + 1, day: now.getDate(), hour: now.getHours(),
        minute: now.getMinutes(), second: now.getSeconds(), offsetMinutes: -now.getTimezoneOffset() };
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
    // The stored options are read by the core's whole-number rule. A first start reads none
    // (it takes the first-start values), so only a later start waits for the core here.
    let wholeNumbers: FlittaCore | null = null;
    const settings = new Settings(storage ?? new MemoryStorage(), (text) => {
        if (wholeNumbers === null)
            throw new Error('The options are read before the core is loaded');
        return wholeNumbers.readWholeNumber(text);
    });
    // The language is chosen by the core's rule; a first start waits for the core only where
    // the page has a language besides English, so its notice is already in the chosen one.
    const firstStart = settings.isFirstStart();
    if (!firstStart || catalogueLanguages().length > 0)
        wholeNumbers = await beginLoading();
    if (wholeNumbers !== null) {
        applyLanguage(wholeNumbers, chooseLanguage(wholeNumbers, [linkedLanguageTag(location.hash),
            settings.readString(LanguageKey, ''), ...(navigator.languages ?? [navigator.language])]));
    }
    const loaded = loadLiveFlags(settings);
    if (loaded.firstStart) {
        const notice = messageBox(t('Main', 'Setting Basic Configuration'), t('Main', 'Info Box'));
        await drawn();
        beginLoading();
        await notice;
    }
    const coreReady = beginLoading();
    const [core] = await Promise.all([coreReady, titlePicture]);
    wholeNumbers = core;
    if (loaded.error !== null)
        await messageBox(`${loaded.error}.`);
    const flags = loaded.flags;
    const allPictures = Promise.all(unpacking);

    const caption = `Flitta v${version}`;
    document.title = caption;
    const sound = new SoundCues();
    const Button3 = button('Button3', t('Main', 'Foraging Data'), t('Main', 'Copy the run log to the clipboard'), [24, 16, 265, 33]);
    const log = el('pre', { id: 'log', class: 'logbox', tabindex: '0', role: 'textbox', 'aria-readonly': 'true', 'aria-multiline': 'true',
        'aria-label': t('Main', 'Run log'), 'aria-description': t('Main', 'One line per visit: visit number, flower, reward, cost and, when shown, the reward/cost ratio') });
    const totals = {
        Label3: label('Label3', t('Main', 'Total Reward:'), 16, 8),
        Label4: label('Label4', '0', 105, 8),
        Label5: label('Label5', t('Main', 'Ratio:'), 176, 8),
        Label6: label('Label6', '0', 216, 8),
        Label1: label('Label1', t('Main', 'Total Cost:'), 16, 32),
        Label2: label('Label2', '0', 86, 32),
    };
    const panel2 = el('div', { id: 'Panel2', role: 'group', 'aria-label': t('Main', 'Totals') },
        totals.Label3, totals.Label4, totals.Label5, totals.Label6, totals.Label1, totals.Label2);
    const Button1 = button('Button1', t('Main', 'Reset'), resetDescription(), [72, 496, 75, 25]);
    const Button2 = button('Button2', t('Main', 'Exit'), t('Main', 'End the program'), [168, 496, 75, 25]);
    const fieldCode = el('p', { id: 'FieldCodeLabel', hidden: '' });
    const experimentLabel = el('p', { id: 'ExperimentLabel', hidden: '' });
    const field = el('canvas', { id: 'field', width: '500', height: '500', tabindex: '0', role: 'application' });
    const panel1 = el('div', { id: 'Panel1' }, field);
    const announcer = el('div', { id: 'announcer', class: 'visually-hidden', 'aria-live': 'polite', 'aria-atomic': 'true' });
    const printLog = el('pre', { id: 'print-log', 'aria-hidden': 'true' });
    const copyNote = new StatusNote('CopyNote');
    // The tab order of the desktop: Reset, Exit, the log, Foraging Data, the field.
    const form = el('main', { id: 'Form1', 'aria-label': caption }, Button1, Button2, log, Button3, copyNote.element, panel2, fieldCode, experimentLabel, panel1);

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
    const languageWindow = once(() => new LanguageWindow(core, settings));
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
        document.title = t('Main', 'Flitta Data');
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
        const player = await askText(t('SaveRun', 'Save Run'), t('SaveRun', "Player's name:"), settings.readString(PlayerNameKey, ''));
        if (player === null)
            return;
        const when = localTime(new Date());
        const saved = core.savedTimeText(when);
        const text = core.composeRunFile({ seed, rules, player, saved, version, flowers }, logText);
        download(core.runFileName(player, code, when), text);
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
        { id: 'Item1', caption: t('Main', 'File'), items: [
            { id: 'Reset1', caption: t('Main', 'Reset'), action: () => game.StartRun() },
            { id: 'SaveRun1', caption: t('Main', 'Save Run...'), action: () => void saveRun(), separatorBefore: true, enabled: false },
            { id: 'Print1', caption: t('Main', 'Print'), action: print },
            { id: 'Exit1', caption: t('Main', 'Exit'), action: () => game.requestExit(), separatorBefore: true },
        ] },
        { id: 'Options1', caption: t('Main', 'Options'), items: [
            { id: 'Sounds1', caption: t('Main', 'Sounds'), action: () => sounds().open() },
            { id: 'DataDisplay1', caption: t('Main', 'Data Display'), action: () => dataDisplay().open(), enabled: !flags.DataOptionsDisabled },
            { id: 'Language1', caption: t('Main', 'Language'), action: () => languageWindow().open() },
        ] },
        { id: 'Meadow1', caption: t('Main', 'Meadow'), items: [
            { id: 'PlayFieldCode1', caption: t('Main', 'Play Field Code...'), action: () => codeWindow().open() },
            { id: 'Replay1', caption: t('Main', 'Replay This Meadow'), enabled: false, action: () => {
                if (game.fieldCode !== null)
                    play(game.fieldCode);
            } },
            { id: 'CopyFieldCode1', caption: t('Main', 'Copy Field Code'), enabled: false, action: () => {
                if (game.fieldCode !== null)
                    void copyText(game.fieldCode);
            } },
            { id: 'ShowFieldCode1', caption: t('Main', 'Show Field Code to the Class'), enabled: false, action: () => {
                if (game.fieldCode !== null && meadowPicture !== null)
                    projector().show(game.fieldCode, meadowPicture);
            } },
            { id: 'Experiment1', caption: t('Main', 'Experiment...'), action: () => experiment().open() },
            { id: 'ClassResults1', caption: t('Main', 'Class Results...'), action: () => classResults().open() },
            { id: 'RunReport1', caption: t('Main', 'Run Report'), action: () => report().open(), separatorBefore: true, enabled: false },
        ] },
        { id: 'Help1', caption: t('Main', 'Help'), items: [
            { id: 'Help2', caption: t('Main', 'Help'), action: () => help().showOrRaise() },
            { id: 'About1', caption: t('Main', 'About'), action: () => about().showOrRaise(), separatorBefore: true },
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
    // The log's columns widen only for a language whose species' names or headings need it.
    document.documentElement.style.setProperty('--log-tab-stop', `${logTabStop(core, getComputedStyle(log).font)}px`);
    // A total's number at its described place, or just after its caption where a translated caption reaches past it.
    for (const [caption, value] of [[totals.Label3, totals.Label4], [totals.Label5, totals.Label6], [totals.Label1, totals.Label2]]) {
        const described = Number.parseFloat(value.style.left);
        value.style.left = `${Math.max(described, caption.offsetLeft + caption.offsetWidth + 4)}px`;
    }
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
    box.textContent = t('Page', 'Flitta could not start: %1').replace('%1', () => message);
}

// The page's first script says so in plain words where the engine is too old.
if (document.documentElement.getAttribute('data-flitta-too-old') !== '1')
    start().catch(startFailed);
