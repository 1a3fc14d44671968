// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the field, the log, the totals, Reset, Exit, Foraging Data and the
// field code, and the two handlers that carry the game: a Reset starts a run on a meadow,
// a press on the field becomes a visit with its flight.
import type { Booking, FieldLayout, FlittaCore, Play, PlayOptions } from './core';
import { drawBee } from './bee';
import { messageBox } from './dialogs';
import { fieldDescription, FieldView } from './fieldview';
import { Flight } from './flight';
import { currentLanguage, languageTag, t } from './i18n';
import { logCopiedText, StatusNote } from './note';
import { copyText, LogBox, resetTotals, setRatioEnabled, startLine, TotalsLabels } from './logbox';
import { Picture, Raster } from './raster';
import { Defaults, LiveFlags, Settings } from './settings';
import { EndOfRunCue, OpeningCue, RandomCues, SoundCues } from './sound';

const endOfRunNotice = () => t('Main', 'End of run.  Click Reset button to run again.');
export const resetDescription = () => t('Main', 'Lay out a new meadow and begin a run');
const exitNotice = () => t('Page', 'Flitta has ended. To leave, close this browser tab or window; to play again, press Reset.');

/** The pictures of the desktop's game folder, by file name. */
export type Pictures = Record<string, Picture>;

// Arabic keeps Western digits, and with them the decimal comma of the schools that write them.
function numberLocale(): string {
    return currentLanguage() === 'ar' ? 'ar-MA' : languageTag();
}

export interface MainControls {
    Button1: HTMLButtonElement; // Reset
    Button2: HTMLButtonElement; // Exit
    Button3: HTMLButtonElement; // Foraging Data
    field: HTMLCanvasElement;
    log: HTMLElement;
    totals: TotalsLabels;
    fieldCode: HTMLElement;
    /** under the field code: "<name>: <summary>" of a meadow under an experiment */
    experimentLabel: HTMLElement;
    announcer: HTMLElement;
    /** where Foraging Data says it copied the log */
    copyNote?: StatusNote;
}

/** What the rest of the page hears from the game. */
export interface GameListener {
    runStarted(fieldCode: string, layout: FieldLayout, picture: Picture): void;
    visitBooked(route: number[], runEnded: boolean): void;
    meadowShown(shown: boolean): void;
}

/** The decimal separator of the language chosen; digits stay Western in every language. */
export function decimalSeparator(): string {
    try {
        return new Intl.NumberFormat(numberLocale(), { numberingSystem: 'latn' } as Intl.NumberFormatOptions).formatToParts(1.5).find((part) => part.type === 'decimal')?.value ?? '.';
    } catch {
        return '.';
    }
}

export class Game {
    readonly raster = new Raster(500, 500);
    readonly view: FieldView;
    readonly log: LogBox;
    private readonly play: Play;
    private readonly flight: Flight;
    private layout: FieldLayout | null = null;
    private seed: number | null = null;
    private code: string | null = null;
    // A seed (the standard rules) or a field code of either version.
    private pendingField: number | string | null = null;
    private pendingRefusal: string | null = null;
    private noticeOpen = false;
    private exitRequested = false;
    private exited = false;
    private havePictures = false;
    private resetWaiting = false;
    // Run starts so far: a press waiting on the end-of-run notice belongs to one of them.
    private runStarts = 0;
    listener: GameListener | null = null;

    constructor(
        private readonly core: FlittaCore,
        private readonly pictures: Pictures,
        private readonly controls: MainControls,
        private readonly settings: Settings,
        readonly flags: LiveFlags,
        private readonly sound: SoundCues,
        picturesUnpacked: Promise<unknown> = Promise.resolve(),
    ) {
        void picturesUnpacked.then(() => {
            this.havePictures = true;
            if (this.resetWaiting) {
                this.resetWaiting = false;
                this.StartRun();
            }
        });
        this.log = new LogBox(controls.log);
        this.play = new core.Play();
        this.flight = new Flight(core, this.play, {
            raster: this.raster,
            drawFlower: (k) => this.drawFlower(k),
            drawFlowers: () => this.drawFlowers(),
            repaint: () => this.view.repaint(),
        });
        this.view = new FieldView(controls.field, this.raster, {
            corners: () => this.layout?.flowers ?? [],
            flowerBox: core.flowerBox,
            cursorMove: (from, direction) => (this.layout === null ? 0 : this.play.cursorMove(from, direction)),
            flowerNearestBee: () => (this.layout === null ? 0 : this.play.flowerNearestBee()),
            flowerName: (k) => (this.layout === null ? '' : this.play.flowerDescription(k)),
            pressFlower: (k) => {
                const f = this.layout?.flowers[k - 1];
                if (f !== undefined)
                    void this.FormMouseDown(f.centreX, f.centreY);
            },
            press: (x, y) => void this.FormMouseDown(x, y),
            announce: (text) => this.announce(text),
        });
        controls.field.setAttribute('aria-description', fieldDescription());
        controls.Button1.addEventListener('click', () => this.StartRun());
        controls.Button2.addEventListener('click', () => this.requestExit());
        controls.Button3.addEventListener('click', () => void this.copyLog());
    }

    /** The main window's creation: title picture, first log line, greying, opening cue. */
    FormCreate(): void {
        this.raster.load(this.pictures['Flitta.bmp']);
        this.view.repaint();
        this.log.reset(startLine());
        if (!this.flags.CostBenefitOption)
            setRatioEnabled(this.controls.totals, false);
        if (this.flags.PlayOpeningSound)
            this.sound.playCue(OpeningCue);
    }

    get fieldSeed(): number | null {
        return this.seed;
    }

    /** The field code of the meadow shown: version 2 under an experiment. */
    get fieldCode(): string | null {
        return this.code;
    }

    get flying(): boolean {
        return this.play.flying();
    }

    get route(): number[] {
        return this.layout === null ? [] : this.play.route();
    }

    /** The next Reset lays out this seed's meadow under the standard rules. */
    setPendingSeed(seed: number | null, refusal: string | null = null): void {
        this.setPendingField(seed, refusal);
    }

    /** The next Reset lays out this meadow: a seed, or a field code the core has read. */
    setPendingField(field: number | string | null, refusal: string | null = null): void {
        this.pendingField = field;
        this.pendingRefusal = refusal;
    }

    /** Reset: a new run on a new meadow (or the one asked for). */
    StartRun(): void {
        // A Reset in the first moments waits for the field's pictures.
        if (!this.havePictures) {
            this.resetWaiting = true;
            return;
        }
        const costBenefit = this.settings.readBool('CostBenefitOption', Defaults.CostBenefitOption);
        const summary = this.settings.readBool('DisplaySummaryInfo', Defaults.DisplaySummaryInfo);
        this.flags.CostBenefitOption = costBenefit;
        this.flags.DisplaySummaryInfo = summary;
        this.raster.load(this.pictures['Backgrd.bmp']);
        // A Reset during a flight ends that flight at once; the new run drops its visit.
        this.flight.stop();
        this.exitRequested = false;
        this.exited = false;
        const refusal = this.pendingRefusal;
        const field = this.pendingField ?? this.core.freshFieldSeed();
        this.pendingField = null;
        this.pendingRefusal = null;
        this.play.start(field);
        ++this.runStarts;
        this.layout = this.play.layout;
        this.seed = this.play.seed;
        const code = this.play.fieldCode;
        this.code = code;
        this.drawFlowers();
        const bee = this.play.bee();
        drawBee(this.core, this.raster, bee.x, bee.y, bee.wingFrame);
        this.view.repaint();
        this.log.reset(this.core.logHeader(costBenefit));
        resetTotals(this.controls.totals, costBenefit);
        this.controls.fieldCode.textContent = t('Main', 'Field code: %1').replace('%1', () => code);
        this.controls.fieldCode.hidden = false;
        const rules = this.core.describeRules(this.play.rules);
        this.controls.experimentLabel.textContent = rules.standard ? '' : t('Main', '%1: %2', "the experiment's name, then its settings").replace('%1', () => rules.name).replace('%2', () => rules.summary);
        this.controls.experimentLabel.hidden = rules.standard;
        this.view.newLayout();
        this.controls.Button1.setAttribute('aria-description', resetDescription());
        this.controls.Button3.focus();
        this.listener?.meadowShown(true);
        this.listener?.runStarted(code, this.layout, this.raster.copy());
        if (refusal !== null)
            void messageBox(refusal);
    }

    /** What the settings say about play, read now. */
    private options(): PlayOptions {
        return {
            costBenefit: this.flags.CostBenefitOption,
            displaySummary: this.flags.DisplaySummaryInfo,
            randomSounds: this.flags.PlayRandomSounds,
            soundAfter15: this.flags.PlaySoundAfter15,
            separator: decimalSeparator(),
        };
    }

    /** A press on the field, in field coordinates: the road of one visit. */
    async FormMouseDown(x: number, y: number): Promise<void> {
        this.sound.unlock();
        const runStart = this.runStarts;
        // One flight at a time; an open notice takes no presses.
        if (this.layout === null || this.play.flying() || this.noticeOpen || this.exited)
            return;
        if (this.play.endOfRunNoticeDue()) {
            this.noticeOpen = true;
            await messageBox(endOfRunNotice());
            this.noticeOpen = false;
        }
        // A Reset while the notice was open began another run: the press was for the old one.
        if (this.runStarts !== runStart || this.play.flying())
            return;
        if (this.play.press(x, y, this.options()) !== null)
            this.flight.show(() => this.landed());
    }

    private landed(): void {
        const booking = this.play.land(this.options());
        if (booking !== null)
            this.booked(booking);
        if (this.exitRequested)
            void this.showEnded();
    }

    private booked(booking: Booking): void {
        const runEnded = booking.visit.runEnded;
        this.log.append(booking.line);
        const { totals } = this.controls;
        totals.Label2.textContent = booking.totalCost;
        totals.Label4.textContent = booking.totalReward;
        if (booking.ratio !== '')
            totals.Label6.textContent = booking.ratio;
        if (booking.closing.length > 0)
            this.log.append(...booking.closing);
        if (runEnded) {
            this.controls.Button1.focus();
            // The focus lands on Reset at the end: its description tells how the run ended.
            const said = t('Main', '%1. %2', "the screen reader's line after a visit: what it said, then a closing line");
            this.controls.Button1.setAttribute('aria-description', said.replace(/%([12])/g, (_, n: string) => (n === '1' ? booking.announcement : resetDescription())));
        }
        this.view.refreshName();
        this.announce(booking.announcement);
        if (booking.randomCue !== 0)
            this.sound.playCue(RandomCues[booking.randomCue - 1]);
        if (booking.endOfRunCue)
            this.sound.playCue(EndOfRunCue);
        this.listener?.visitBooked(this.play.route(), runEnded);
    }

    /** Says the text in the live region; the same text twice is heard twice. */
    announce(text: string): void {
        const region = this.controls.announcer;
        region.textContent = '';
        const line = document.createElement('p');
        line.textContent = text;
        region.append(line);
    }

    async copyLog(): Promise<void> {
        const text = this.log.text();
        const copied = await copyText(text);
        this.controls.copyNote?.show(logCopiedText(copied, text.split('\r\n').length - 1));
    }

    /** Exit: a page cannot close its tab; once any flight has landed the game says so. */
    requestExit(): void {
        if (this.play.flying()) {
            this.exitRequested = true;
            return;
        }
        void this.showEnded();
    }

    private async showEnded(): Promise<void> {
        this.exitRequested = false;
        this.exited = true;
        this.announce(exitNotice());
        await messageBox(exitNotice());
        this.controls.Button1.focus();
    }

    private drawFlower(k: number): void {
        const f = this.layout?.flowers[k - 1];
        if (f !== undefined)
            this.raster.drawPicture(f.x, f.y, this.pictures[`f${f.species}.bmp`]);
    }

    private drawFlowers(): void {
        const count = this.layout?.flowers.length ?? 0;
        for (let k = 1; k <= count; ++k)
            this.drawFlower(k);
    }
}
