// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the field, the log, the totals, Reset, Exit, Foraging Data and the
// field code, and the two handlers that carry the game: a Reset starts a run on a meadow,
// a press on the field becomes a visit with its flight.
import type { FieldLayout, FlittaCore, Run, VisitRecord } from './core';
import { drawBee } from './bee';
import { messageBox } from './dialogs';
import { FieldDescription, FieldView } from './fieldview';
import { Flight } from './flight';
import { logCopiedText, StatusNote } from './note';
import { copyText, LogBox, resetTotals, setRatioEnabled, StartLine, TotalsLabels } from './logbox';
import { Picture, Raster } from './raster';
import { Defaults, LiveFlags, Settings } from './settings';
import { EndOfRunCue, OpeningCue, RandomCues, SoundCues } from './sound';

export const EndOfRunNotice = 'End of run.  Click Reset button to run again.';
export const ResetDescription = 'Lay out a new meadow and begin a run';
export const ExitNotice = 'Flitta has ended. To leave, close this browser tab or window; to play again, press Reset.';
const FieldCodePrefix = 'Field code: ';

/** The pictures of the desktop's game folder, by file name. */
export type Pictures = Record<string, Picture>;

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

export function decimalSeparator(): string {
    try {
        return new Intl.NumberFormat().formatToParts(1.5).find((part) => part.type === 'decimal')?.value ?? '.';
    } catch {
        return '.';
    }
}

export class Game {
    readonly raster = new Raster(500, 500);
    readonly view: FieldView;
    readonly log: LogBox;
    private readonly flight: Flight;
    private readonly bee = { x: 0, y: 0, wingFrame: 0 };
    private run: Run | null = null;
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
        this.flight = new Flight({
            raster: this.raster,
            bee: this.bee,
            flowerAt: (px, py) => this.run?.flowerAt(px, py) ?? 0,
            drawFlower: (k) => this.drawFlower(k),
            drawFlowers: () => this.drawFlowers(),
            repaint: () => this.view.repaint(),
        });
        this.view = new FieldView(controls.field, this.raster, {
            centres: () => this.centres(),
            bee: () => ({ x: this.run?.beeX() ?? 0, y: this.run?.beeY() ?? 0 }),
            flowerName: (k) => this.flowerName(k),
            press: (x, y) => void this.FormMouseDown(x, y),
            announce: (text) => this.announce(text),
        });
        controls.field.setAttribute('aria-description', FieldDescription);
        controls.Button1.addEventListener('click', () => this.StartRun());
        controls.Button2.addEventListener('click', () => this.requestExit());
        controls.Button3.addEventListener('click', () => void this.copyLog());
    }

    /** The main window's creation: title picture, first log line, greying, opening cue. */
    FormCreate(): void {
        this.raster.load(this.pictures['Flitta.bmp']);
        this.view.repaint();
        this.log.reset(StartLine);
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
        return this.flight.underWay;
    }

    get route(): number[] {
        return this.run?.route() ?? [];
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
        // A Reset during a flight ends that flight at once; its visit is dropped.
        if (this.flight.underWay)
            this.flight.endNow();
        this.exitRequested = false;
        this.exited = false;
        const refusal = this.pendingRefusal;
        const field = this.pendingField ?? this.core.freshFieldSeed();
        this.pendingField = null;
        this.pendingRefusal = null;
        this.run?.delete();
        this.run = typeof field === 'number' ? new this.core.Run(field) : this.core.runOnField(field);
        this.layout = this.run.layout;
        this.seed = this.run.seed;
        const code = this.run.fieldCode;
        this.code = code;
        this.drawFlowers();
        this.bee.x = this.layout.beeX;
        this.bee.y = this.layout.beeY;
        this.bee.wingFrame = 0;
        drawBee(this.raster, this.bee.x, this.bee.y, 0);
        this.view.repaint();
        this.log.reset(this.core.logHeader(costBenefit));
        resetTotals(this.controls.totals, costBenefit);
        this.controls.fieldCode.textContent = FieldCodePrefix + code;
        this.controls.fieldCode.hidden = false;
        const rules = this.core.describeRules(this.run.rules);
        this.controls.experimentLabel.textContent = rules.standard ? '' : `${rules.name}: ${rules.summary}`;
        this.controls.experimentLabel.hidden = rules.standard;
        this.view.newLayout();
        this.controls.Button1.setAttribute('aria-description', ResetDescription);
        this.controls.Button3.focus();
        this.listener?.meadowShown(true);
        this.listener?.runStarted(code, this.layout, this.raster.copy());
        if (refusal !== null)
            void messageBox(refusal);
    }

    /** A press on the field, in field coordinates: the road of one visit. */
    async FormMouseDown(x: number, y: number): Promise<void> {
        this.sound.unlock();
        const run = this.run;
        // One flight at a time; an open notice takes no presses.
        if (run === null || this.flight.underWay || this.noticeOpen || this.exited)
            return;
        if (run.endOfRunNoticeDue()) {
            this.noticeOpen = true;
            await messageBox(EndOfRunNotice);
            this.noticeOpen = false;
        }
        if (this.run !== run)
            return;
        const visit = run.beginVisit(x, y);
        if (visit === null)
            return;
        const costBenefit = this.flags.CostBenefitOption;
        const line = this.core.visitLine(visit, costBenefit, decimalSeparator());
        const path = this.core.flightPath(this.bee.x, this.bee.y, visit.targetX, visit.targetY);
        this.flight.start(path, () => this.booked(run, visit, line));
    }

    private booked(run: Run, visit: VisitRecord, line: string): void {
        // A Reset during the flight began a new run: the visit is dropped.
        if (run !== this.run)
            return;
        const costBenefit = this.flags.CostBenefitOption;
        const sep = decimalSeparator();
        this.log.append(line);
        this.showTotals(run, costBenefit, sep);
        let closing: string[] = [];
        if (visit.runEnded) {
            closing = [...this.core.runSummaryLines(run.totalReward(), run.totalCost(), run.rewardCostRatio(),
                this.flags.DisplaySummaryInfo, costBenefit, sep),
            ...this.core.experimentLines(run.rules, run.totalReward(), run.totalCost(), this.flags.DisplaySummaryInfo)];
            this.log.append(...closing);
            this.controls.Button1.focus();
        }
        const announcement = this.visitAnnouncement(line, costBenefit, closing);
        // The focus lands on Reset at the end: its description tells how the run ended.
        if (visit.runEnded)
            this.controls.Button1.setAttribute('aria-description', `${announcement}. ${ResetDescription}`);
        run.completeVisit(visit);
        this.view.refreshName();
        this.announce(announcement);
        this.playRandomCue();
        if (visit.runEnded && this.flags.PlaySoundAfter15)
            this.sound.playCue(EndOfRunCue);
        this.listener?.visitBooked(run.route(), visit.runEnded);
        if (this.exitRequested)
            void this.showEnded();
    }

    private showTotals(run: Run, costBenefit: boolean, sep: string): void {
        const { totals } = this.controls;
        totals.Label2.textContent = this.core.wholeText(run.totalCost());
        totals.Label4.textContent = this.core.wholeText(run.totalReward());
        if (costBenefit)
            totals.Label6.textContent = this.core.formatRatio(run.rewardCostRatio(), sep);
    }

    private playRandomCue(): void {
        if (!this.flags.PlayRandomSounds)
            return;
        if (Math.fround(Math.random()) < 0.01)
            this.sound.playCue(RandomCues[Math.floor(Math.random() * RandomCues.length)]);
    }

    // One visit as a screen reader hears it: each value after its column's name, the totals
    // as the labels show them, and after the run's last visit the closing block without its rule.
    private visitAnnouncement(line: string, costBenefit: boolean, closing: string[]): string {
        const names = this.core.logHeader(costBenefit).split('\t');
        const values = line.split('\t');
        const visit = values.map((value, i) => (i < names.length ? `${names[i]} ${value}` : value));
        const { totals } = this.controls;
        const sums = [`Total Reward: ${totals.Label4.textContent}`, `Total Cost: ${totals.Label2.textContent}`];
        if (costBenefit)
            sums.push(`Ratio: ${totals.Label6.textContent}`);
        const sentences = [visit.join(', '), sums.join(', ')];
        for (const text of closing.map((l) => l.replace(/\s+/g, ' ').trim())) {
            if (text !== '' && !text.startsWith('-'))
                sentences.push(text);
        }
        return sentences.join('. ');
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
        if (this.flight.underWay) {
            this.exitRequested = true;
            return;
        }
        void this.showEnded();
    }

    private async showEnded(): Promise<void> {
        this.exitRequested = false;
        this.exited = true;
        this.announce(ExitNotice);
        await messageBox(ExitNotice);
        this.controls.Button1.focus();
    }

    private centres(): { x: number; y: number }[] {
        // The bee flies to, and distances are measured from, a flower's corner + flowerCentre.
        const c = this.core.flowerCentre;
        return this.layout?.flowers.map((f) => ({ x: f.x + c, y: f.y + c })) ?? [];
    }

    private flowerName(k: number): string {
        const run = this.run;
        const layout = this.layout;
        if (run === null || layout === null)
            return '';
        const f = layout.flowers[k - 1];
        const reward = run.rewardOf(k);
        const cost = run.costFromBee(k);
        let name = `${f.name}, reward ${reward}, cost ${cost} from here`;
        if (k === run.lastFlower())
            name += ', visited last';
        return name;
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
