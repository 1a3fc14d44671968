// SPDX-License-Identifier: GPL-3.0-or-later
// The typed facade of the game's core compiled to WebAssembly (build-web/flittacore.js).
//
//   import createFlittaCore from './flittacore.js';
//   const core: FlittaCore = await createFlittaCore();
//
// Every rule of the game (layout, hit test, costs, totals, log texts, codes, run files,
// the class table, the solver) comes from here. Totals and ratios are single-precision
// floats in the core: the numbers handed out are those floats exactly (Math.fround(x) === x).
// Objects made with `new` (Play, ClassResults) hold core memory: call delete() when done.
// A C++ error (an overflow, a table index outside its table) arrives as a thrown Error.

/**
 * The rules of a meadow: each setting as the index of its choice (see settingChoices and
 * experimentChoices), the cost factor as n itself. A setting left out keeps the game's own;
 * all left out (or {}) are the standard rules.
 */
export interface Rules {
    /** 0 reward/cost, 1 net gain */
    currency: number;
    /** index into handlingCosts */
    handling: number;
    /** a leg costs Round(n d / 5), n from minCostFactor to maxCostFactor */
    costFactor: number;
    /** index into rewardTables */
    rewards: number;
    /** index into countsTables */
    counts: number;
    /** 0 spread over the field, 1 to 3: in 3, 6 or 12 patches */
    layout: number;
    /** index into visitChoices */
    visits: number;
    /** patches that run dry: 0 none, 1 by 4/5, 2 by 3/5, 3 by 1/2; a layout of patches only */
    depletion: number;
    /** travel between patches: 0, 25, 50 or 100 for the indices 0 to 3; a layout of patches only */
    travel: number;
    /** the gamble species: 0 none, 1 Camel, 2 Orchid, 3 Poppy */
    gamble?: number;
    /** the gamble's odds: 0 "1 in 2", 1 "1 in 3" */
    odds?: number;
    /** the day's need: 0 none, 1 to 3 a total of 80, 100 or 120 */
    need?: number;
}

/** The best route with exactly `gambles` gamble first visits and its chance to meet the day's need. */
export interface GambleCountPrediction extends BestRoute {
    gambles: number;
    /** false where no route has that many gamble first visits */
    possible: boolean;
    /** the chance is favourable / outcomes exactly; chance is the same as a number */
    favourable: number;
    outcomes: number;
    chance: number;
}

/** The chance to meet the need against the gamble first visits g, as the Experiment window shows it. */
export interface GambleCurve {
    counts: GambleCountPrediction[];
    mostLikely: number;
    bestExpected: number;
    /** counts whose route is only the best found within the time limit */
    unproven: number;
    summary: string;
    /** the energy-budget rule's prediction; '' without a need */
    energyBudget: string;
}

/** A meadow: a seed under a set of rules. */
export interface FieldId {
    seed: number;
    rules?: Partial<Rules>;
}

/**
 * A meadow as the core's routines take it: a seed (the standard rules), a field code of
 * either version ("2000-001T", "4000-0012-0000-0X"; an unreadable code throws with the
 * reason) or a FieldId.
 */
export type Field = number | string | FieldId;

/** One of the seven settings as a window shows it: "Currency", "reward/cost". */
export interface SettingText {
    label: string;
    value: string;
}

/** What the windows say of a set of rules. */
export interface RuleTexts {
    rules: Rules;
    /** the game's own rules */
    standard: boolean;
    /** "Picky bee (rich plentiful)", "Own experiment", "" for the standard rules */
    name: string;
    /** the settings that differ from the game's own, "net gain; 20 visits", or "standard rules" */
    summary: string;
    /** all seven settings, in order */
    settings: SettingText[];
    visitsPerRun: number;
}

/** One setting's choices, with the texts the windows show for each. */
export interface SettingChoices {
    key: keyof Rules;
    label: string;
    /** offered on a layout of patches only (layout 1 to 3) */
    patchesOnly: boolean;
    /** offered with a gamble species only (the odds) */
    gambleOnly: boolean;
    choices: { value: number; text: string }[];
}

/** Visits in a row within one patch. */
export interface Stay {
    patch: number;
    /** the index of the stay's first visit in the route, from 0 */
    firstVisit: number;
    visits: number;
    /** paid within the stay */
    reward: number;
    /** the cost of the flight into the patch */
    travel: number;
    /** the costs of the flights within the patch after the first */
    cost: number;
    /** the most the next first visit in the patch would have paid when the bee left */
    givingUp: number;
    /** false for the run's last stay */
    left: boolean;
}

/** The marginal value theorem's answer from the meadow's averages. */
export interface MvtAnswer {
    meanReward: number;
    hopCost: number;
    travelCost: number;
    visitsPerStay: number;
    /** the best rate: reward per cost, or net gain per visit under net gain */
    rate: number;
}

/** One point of a stay's gain curve: the cost within the patch and the reward gained in it. */
export interface GainPoint {
    cost: number;
    reward: number;
}

/** A stay as the marginal value theorem draws it. */
export interface StayCurve {
    patch: number;
    visits: number;
    /** the bee flew on to another patch; false for the run's last stay */
    left: boolean;
    /** from (-travel, 0), then after each visit: the stay's own, then staying on to the nearest flower of the patch while the run had visits left */
    points: GainPoint[];
    /** the visits after which the stay's rate is highest: where the theorem's tangent from points[0] touches */
    touch: number;
    /** the tangent's slope, reward per cost */
    slope: number;
}

/** A named table of the six species' values, in species order. */
export interface SpeciesTable {
    name: string;
    values: number[];
}

export interface ExperimentChoices {
    rewardTables: SpeciesTable[];
    countsTables: SpeciesTable[];
    handlingCosts: number[];
    visitChoices: number[];
    /** 0 for spread over the field */
    patchCounts: number[];
    minCostFactor: number;
    maxCostFactor: number;
}

/** A ready-made experiment: two conditions on one seed that differ in one setting. */
/** What Predict compares; possible false with the reason when there is nothing to compare. */
export interface PredictionConditions {
    possible: boolean;
    reason: string;
    /** the two conditions on the shown meadow's seed, with the names the windows head them with */
    firstCode?: string;
    secondCode?: string;
    firstName?: string;
    secondName?: string;
    /** the measure the comparison is mainly about, as measures() names it; "" for none */
    measure?: string;
    /** the ready-made experiment compared, -1 for one's own settings against the standard rules */
    ready?: number;
}

/** A ready-made experiment's lesson plan for one seed, as the desktop prints it. */
export interface LessonPlan {
    title: string;
    subtitle: string;
    question: string;
    idea: string;
    conditions: { label: string; fieldCode: string; settings: string }[];
    steps: string[];
    guess: string;
    tableColumns: string[];
    tableRows: number;
    expectedHeading: string;
    /** best route on A's meadow, on B's, A's mean, B's mean */
    figureColumns: string[];
    figures: { measure: string; values: string[] }[];
    expected: string;
    why: string;
    talk: string[];
    sources: string;
    /** the whole plan as text, a line per part */
    text: string;
}

export interface ReadyExperiment {
    name: string;
    question: string;
    theory: string;
    /** the measure the prediction is about, as measures() names it */
    measure: string;
    first: Rules;
    second: Rules;
    firstName: string;
    secondName: string;
}

/** species, poor share, mean flight, mean leg cost, revisits, ratio, net gain, visits per stay, giving-up reward,
 * gamble share, need met, predicted chance */
export interface MeasureInfo {
    /** the key the ready-made experiments and comparisons name it by */
    name: string;
    /** the name in the chosen language */
    label: string;
    /** what it means, for a tip */
    meaning: string;
}

/** The mean and sample standard deviation of each measure (in measures() order) over routes. */
export interface MeasureSummary {
    count: number;
    mean: number[];
    spread: number[];
}

/** The best route of one meadow of a prediction, measured. */
export interface PredictedMeadow {
    fieldCode: string;
    measures: number[];
    proven: boolean;
}

/** One field of a comparison, with what is known of it so far (null or left out: not yet). */
export interface ComparedCondition {
    fieldCode: string;
    /** the class's counted runs on the field, measured */
    runs?: MeasureSummary | null;
    /** the measures of the field's best route */
    best?: number[] | null;
    prediction?: MeasureSummary | null;
}

/** One measure of a comparison, as texts ("" where not known). */
export interface ComparisonRow {
    measure: string;
    meaning: string;
    /** the first field's, then the second's: class "mean ± SD", best route, predicted "mean ± SD" */
    conditions: { runs: string; best: string; predicted: string }[];
    /** second - first, with the pooled SD in brackets */
    classDifference: string;
    predictedDifference: string;
    /** "same way", "the other way", "no change predicted", "no change in the class" or "" */
    moved: string;
}

export interface Comparison {
    rows: ComparisonRow[];
    /** the comparison as the desktop exports it: tab-separated, CR LF */
    text: string;
}

/** One of the six species, number 1 to 6. */
export interface Species {
    number: number;
    name: string;
    /** the name in the chosen language */
    label: string;
    reward: number;
    /** flowers of this species on every meadow */
    count: number;
    /** the desktop's picture file for it, "f1.bmp" ... "f6.bmp" */
    pictureFile: string;
}

/** One flower of a meadow: its top-left corner, species and full reward. */
export interface LaidOutFlower {
    /** the corner of its picture */
    x: number;
    y: number;
    /** the point the bee flies to and costs are measured from */
    centreX: number;
    centreY: number;
    species: number;
    /** the species' name */
    name: string;
    reward: number;
}

/** A meadow: flowers[k - 1] is flower table number k (100 of them); the bee's start (its anchor). */
export interface FieldLayout {
    flowers: LaidOutFlower[];
    beeX: number;
    beeY: number;
    /** the visits of a run on this meadow */
    visitsPerRun: number;
}

/** A field code read: the seed and the rules (the standard rules for version 1), with their texts. */
export interface FieldCodeReading extends RuleTexts {
    ok: boolean;
    seed: number;
    /** why the code was refused; "" when ok */
    message: string;
}

export interface ResultCodeReading {
    ok: boolean;
    message: string;
    seed: number;
    rules: Rules;
    /** the code of the run's meadow; "" when not ok */
    fieldCode: string;
    /** table numbers 1 to 100 */
    flowers: number[];
}

/** An accepted visit, taken before the flight. */
export interface VisitRecord {
    /** 1 to 15 */
    number: number;
    /** flower table number, 1 to 100 */
    index: number;
    name: string;
    reward: number;
    cost: number;
    /** reward / cost of this visit, a float */
    ratio: number;
    /** where the bee flies: the flower's centre point, its corner + 10 */
    targetX: number;
    targetY: number;
    /** this is the run's 15th visit */
    runEnded: boolean;
}

/** What the settings say about play, read when a press is taken and when a bee lands. */
export interface PlayOptions {
    /** CostBenefitOption: the ratio column and total */
    costBenefit: boolean;
    /** DisplaySummaryInfo: the closing block's summary */
    displaySummary: boolean;
    /** PlayRandomSounds */
    randomSounds: boolean;
    /** PlaySoundAfter15 */
    soundAfter15: boolean;
    /** the decimal separator of the texts */
    separator: string;
}

/** A press taken: the visit, its log line (written now) and how many ticks its flight takes. */
export interface Takeoff {
    visit: VisitRecord;
    line: string;
    steps: number;
}

export interface FieldPoint {
    x: number;
    y: number;
}

/**
 * One step of a flight as it is drawn: erase the bee at `erased` in `erasedFrame`, draw the
 * flowers of `repairs` again in order (0: none), draw the bee at `bee` in `wingFrame`. After
 * the last step draw every flower and the bee at rest (frame 0), then land.
 */
export interface FlightStep {
    erased: FieldPoint;
    erasedFrame: number;
    bee: FieldPoint;
    wingFrame: number;
    /** the flower under the bee's middle, then the one under its anchor */
    repairs: number[];
    last: boolean;
}

/** A landing booked: what the page writes, says and sounds. */
export interface Booking {
    visit: VisitRecord;
    /** the visit's log line */
    line: string;
    /** the totals as the totals labels show them; ratio "" without the ratio option */
    totalReward: string;
    totalCost: string;
    ratio: string;
    /** after the run's last visit: the closing block and, under an experiment, its lines */
    closing: string[];
    /** the visit as a screen reader speaks it */
    announcement: string;
    /** 1 to randomCueCount, 0 for none (drawn from the game's generator) */
    randomCue: number;
    /** after the random cue: the end-of-run cue */
    endOfRunCue: boolean;
}

/** One pixel of the bee, relative to its anchor; colour 0x00BBGGRR. */
export interface BeePixel {
    dx: number;
    dy: number;
    colour: number;
}

export type CursorDirection = 'Left' | 'Right' | 'Up' | 'Down';

/**
 * The game as it is played: the run on its meadow, the visit in flight with its line, the
 * bee (one anchor, one wing frame) and the game's one generator. start(field) is a Reset: a
 * flight under way ends at once and its visit books nothing. A press that is a visit
 * (press: a Takeoff, else null) is flown by tick() every flightStepMs until the step that
 * is the last; land(options) then books it and returns the Booking.
 */
export interface Play {
    start(field: Field): void;
    /** the run's meadow: its seed, field code (version 1 under the standard rules) and rules */
    readonly seed: number;
    readonly fieldCode: string;
    readonly rules: Rules;
    readonly layout: FieldLayout;
    /** the bee's anchor and wing frame now */
    bee(): FieldPoint & { wingFrame: number };
    /** a visit in flight: from the accepted press until it is booked or given up */
    flying(): boolean;
    /** the run's visits made and none in flight: a press now shows the end-of-run notice */
    endOfRunNoticeDue(): boolean;
    /** ticks since the flight under way (or the last one) started */
    tickCount(): number;
    /** visits begun */
    visitCount(): number;
    /** the booked visits' flowers, in order */
    route(): number[];
    /** a flower table number, 0 before the first booked visit */
    lastFlower(): number;
    /** the totals count from the press on; floats */
    totalReward(): number;
    totalCost(): number;
    rewardCostRatio(): number;
    /** the run's visits begun: further presses are refused */
    runOver(): boolean;
    /** the flower table number under the field point, 0 for none */
    flowerAt(px: number, py: number): number;
    /** the flower's reward now: 0 once visited in this run */
    rewardOf(k: number): number;
    visited(k: number): boolean;
    /** null when the run refuses the press */
    press(px: number, py: number, options: Partial<PlayOptions>): Takeoff | null;
    /** the next step; null without a flight or once the bee has arrived */
    tick(): FlightStep | null;
    /** null unless the last step has been shown */
    land(options: Partial<PlayOptions>): Booking | null;
    /** the flight could not be shown: its visit stays counted but is never booked */
    abandon(): void;
    /** the flower an arrow moves the keyboard cursor to from flower `from`, 0 for none */
    cursorMove(from: number, direction: CursorDirection): number;
    /** the flower nearest the bee, 0 before the first start */
    flowerNearestBee(): number;
    costFromBee(k: number): number;
    /** "Daisy, reward 8, cost 96 from here", with ", visited last" for the flower visited last */
    flowerDescription(k: number): string;
    delete(): void;
}

export interface Route {
    /** table numbers in visiting order */
    flowers: number[];
    reward: number;
    cost: number;
}

/** One visit of a route, with the totals up to and including it. */
export interface RouteStep {
    flower: number;
    reward: number;
    cost: number;
    totalReward: number;
    totalCost: number;
}

export type ForagerName = 'nearest' | 'greedy' | 'richest';

export interface BestRoute extends Route {
    /** no route beats boundReward / boundCost */
    boundReward: number;
    boundCost: number;
    /** under net gain: no route's reward - cost exceeds this */
    boundNetGain: number;
    /** the bound equals the route's value: "Best route proven" */
    proven: boolean;
    seconds: number;
}

export interface RunFileHeader {
    seed: number;
    /** the meadow's rules; left out: the standard rules */
    rules?: Partial<Rules>;
    player: string;
    /** ISO 8601 date and time */
    saved: string;
    version: string;
    /** the run's flowers so far */
    flowers: number[];
}

export type RunStatus = 'refused' | 'mismatch' | 'ok';

export interface RunReading {
    status: RunStatus;
    /** why refused, or the first figure that differs */
    reason: string;
    fromFile: boolean;
    fieldCode: string;
    seed: number;
    rules: Rules;
    player: string;
    saved: string;
    version: string;
    flowers: number[];
    /** the recomputed totals */
    reward: number;
    cost: number;
}

export interface ClassRow {
    forager: boolean;
    run: number;
    seed: number;
    rules: Rules;
    field: string;
    player: string;
    hasFigures: boolean;
    visits: number;
    reward: number;
    cost: number;
    hasBest: boolean;
    bestReward: number;
    bestCost: number;
    rank: number;
    /** ok, incomplete, mismatch, duplicate, a forager's name, or a reason */
    status: string;
    /** ok, incomplete, mismatch, duplicate, refused, nearest, greedy, richest or best */
    statusWord: string;
    /** The status word in the chosen language: a forager row's name in the Player column. */
    statusName: string;
    reason: string;
    /** a run's row: where it came from (file name, or pasted text and line) */
    source?: string;
    /** a run's row: the flowers of its route as read */
    flowers?: number[];
}

export interface ClassField extends RuleTexts {
    seed: number;
    fieldCode: string;
    /** the rule foragers and the best route are in the rows */
    solved: boolean;
    proven: boolean;
    /** the field's best route, once solved */
    best?: BestRoute;
}

/** One counted pupil on the Gamble page; the texts as the desktop's table shows them. */
export interface PupilGamble {
    player: string;
    /** of the run's first visits */
    gambleShare: number;
    shareText: string;
    /** as drawn */
    reward: number;
    met: boolean;
    /** the chance the run's first visits had to meet the need */
    chance: number;
    chanceText: string;
}

/** Class Results' Gamble page of one field. */
export interface ClassGamble {
    /** 0: the field has no day's need */
    need: number;
    /** the counted runs that met the need */
    met: number;
    pupils: PupilGamble[];
}

/** A class's results: runs from run files and result codes, grouped by field and ranked. */
export interface ClassResults {
    /** a run file's text (UTF-8 decoded) or bytes, named by source (its file name) */
    addRunText(source: string, bytes: string | Uint8Array): void;
    /** pasted text with result codes, one per line; returns the runs added */
    addResultCodes(source: string, text: string): number;
    /** something that could not be read as a run file at all, with the reason */
    addUnreadable(source: string, reason: string): void;
    /** solves every field not solved yet (rule foragers and best route), one after the other */
    solveFields(visits: number, timeLimitSeconds: number): void;
    /** solves the first field not solved yet; false when every field is solved */
    solveNextField(visits: number, timeLimitSeconds: number): boolean;
    openFieldCount(): number;
    runCount(): number;
    /** the fields in the order their first run came */
    fields(): ClassField[];
    rows(): ClassRow[];
    /** the table as tab-separated text with CR LF line ends */
    tableText(decimalSeparator: string): string;
    /** the counted runs of the field with this code, measured; null for a field no run came from */
    fieldMeasures(fieldCode: string): MeasureSummary | null;
    /** the measures of the field's best route; null until it is solved */
    bestMeasures(fieldCode: string): number[] | null;
    /** the Gamble page of the field; null for a field without a gamble or a day's need */
    gamble(fieldCode: string, decimalSeparator: string): ClassGamble | null;
    delete(): void;
}

/** The texts of the run log and of the game, exactly as the desktop shows them. */
export interface LogTexts {
    startLine: string;
    copiedLine: string;
    headerWithRatio: string;
    headerWithoutRatio: string;
    totalRewardPrefix: string;
    totalCostPrefix: string;
    totalRatioPrefix: string;
    ruleLine: string;
    endOfRunLine: string;
}

/** A local time, as a run file's name (to the minute) and its Saved line give it. */
export interface LocalTime {
    year: number;
    /** 1 to 12 */
    month: number;
    day: number;
    hour: number;
    minute: number;
    second: number;
    /** ahead of UTC */
    offsetMinutes: number;
}

/** A language Flitta speaks; code as its catalogue is named ("de", "pt_BR") */
export interface Language {
    code: string;
    nativeName: string;
    rightToLeft: boolean;
}

export interface FlittaCore {
    // Sizes of the game, in field pixels and milliseconds.
    readonly fieldSize: number; // 500
    readonly flowerBox: number; // a flower's hit box: corner to corner + 30, inclusive
    readonly visitsPerRun: number; // 15
    readonly flightStepMs: number; // 25: Timer1's period, one flight step a tick
    readonly randomCueCount: number; // 5
    /** the bee's pixels for a WingFrame value (0 folded, any other spread), body then wings */
    beeFrame(wingFrame: number): BeePixel[];
    /** Rules.currency of a meadow judged by reward / cost, and of one judged by net gain */
    readonly ratioCurrency: number; // 0
    readonly netGainCurrency: number; // 1
    logTexts(): LogTexts;
    /**
     * The whole-number rule the options' stored texts are read by (the settings file's):
     * blanks, a sign, decimal or "$"/"0x"/"x" hexadecimal digits within 32 bits; null otherwise.
     */
    readWholeNumber(text: string): number | null;
    /** English first, then every shipped translation */
    languages(): Language[];
    /** the shipped language a tag ("de-AT", "pt-BR", "zh-Hans-CN") asks for, or null */
    matchLanguage(tag: string): Language | null;
    /** the core's texts from now on: lookup gives one entry's text; null means English */
    setTranslator(lookup: ((context: string, english: string, disambiguation: string | undefined, count: number) => string) | null): void;

    species(): Species[];

    // Field codes ("2000-001T", "4000-0012-0000-0X") and result codes.
    /** version 1 under the standard rules, version 2 otherwise */
    encodeFieldCode(field: Field): string;
    decodeFieldCode(text: string): FieldCodeReading;
    /** the texts of a set of rules (settings outside their choices throw) */
    describeRules(rules: Partial<Rules>): RuleTexts;
    /** a seed for a new random meadow (crypto random) */
    freshFieldSeed(): number;
    encodeResultCode(field: Field, flowers: number[]): string;
    decodeResultCode(text: string): ResultCodeReading;

    layOutField(field: Field): FieldLayout;
    /** the game, before its first start; see Play */
    Play: new () => Play;

    // Experiments.
    /** the seven settings in order, with their choices */
    settingChoices(): SettingChoices[];
    experimentChoices(): ExperimentChoices;
    readyExperiments(): ReadyExperiment[];
    /**
     * What Predict compares for the ready-made experiment chosen (-1 for none) and the meadow
     * shown (its field code): the chosen one while the meadow is one of its conditions, else
     * the meadow's rules against the standard rules on its seed.
     */
    conditionsToPredict(chosen: number, fieldCode: string): PredictionConditions;
    /**
     * The index-th ready-made experiment's lesson plan on the seed; firstRoutes and
     * secondRoutes are predictMeadow(...).measures of each condition's meadows in order, the
     * seed's own first (empty: the plan without figures).
     */
    lessonPlan(experiment: number, seed: number, firstRoutes: number[][], secondRoutes: number[][],
               decimalSeparator: string): LessonPlan;
    /**
     * The lines a run adds after its closing block, from the meadow (a Field) or its Rules:
     * "Experiment:\t<name>: <summary>" and, under net gain with the summary shown,
     * "Net gain:\t<reward - cost>"; [] under the standard rules.
     */
    experimentLines(fieldOrRules: Field | Partial<Rules>, totalReward: number, totalCost: number,
                    displaySummary: boolean): string[];
    /** the nine measures, in the order every measures array has them */
    measures(): MeasureInfo[];
    measureRoute(field: Field, flowers: number[]): number[];
    /** the stays of a route (visits in a row within one patch); [] on an even layout or for a route the game refuses */
    staysOf(field: Field, flowers: number[]): Stay[];
    /** the curves of a route's stays, in staysOf's order */
    stayCurvesOf(field: Field, flowers: number[]): StayCurve[];
    /** a route's mean visits per stay; 0 on an even layout or for a route the game refuses */
    visitsPerStay(field: Field, flowers: number[]): number;
    /** the run report's table of stays: its column titles */
    stayTableHeader(): string[];
    /** one row a stay: patch (from 1), visits, reward, travel, cost in the patch, giving-up reward, theorem leaves after */
    stayTableRows(field: Field, flowers: number[]): string[][];
    /** flower k is of the meadow's gamble species */
    isGambleFlower(field: Field, k: number): boolean;
    /**
     * For each g from 0 to the visits per run, the best route with exactly g gamble first
     * visits and its exact chance to meet the need. Blocks up to timeLimitSeconds for each g:
     * call it in a Worker.
     */
    gamblePrediction(field: Field, timeLimitSeconds: number): GambleCountPrediction[];
    /**
     * The Experiment window's chance curve: gamblePrediction's counts, the g with the highest
     * chance and the g of the best route by expected value (-1 where none), and their lines.
     * progress(done, total) after each g (null for none). Blocks: call it in a Worker.
     */
    /** the run report's lines on a gamble field: which gambles paid, the chance the route had; [] without a gamble */
    gambleReportLines(field: Field, flowers: number[], decimalSeparator: string): string[];
    gambleCurve(field: Field, timeLimitSeconds: number, decimalSeparator: string,
                progress: ((done: number, total: number) => void) | null): GambleCurve;
    /** the marginal value theorem's stay length from the meadow's averages; visitsPerStay 0 on an even layout */
    mvtPrediction(field: Field): MvtAnswer;
    /** one line: the theorem's stay beside the best route's mean stay and, where they differ, why */
    mvtComparison(field: Field, bestVisitsPerStay: number, decimalSeparator: string): string;
    /** the meadows of a prediction: 20 */
    readonly predictionMeadows: number;
    /**
     * The index-th meadow of the field's prediction (seed + index under the same rules): its
     * best route solved and measured. Blocks up to timeLimitSeconds: call it in a Worker.
     */
    predictMeadow(field: Field, index: number, timeLimitSeconds: number): PredictedMeadow;
    /** the summary of routes' measures: summariseMeasures of predictMeadow 0 .. n - 1 is predictMeasures(field, n) */
    summariseMeasures(routes: number[][]): MeasureSummary;
    /** the whole prediction at once, progress(done, total) after each meadow */
    predictMeasures(field: Field, count: number, timeLimitSeconds: number,
                    progress: (done: number, total: number) => void): MeasureSummary;
    /** two fields side by side, as the desktop's Class Results compares them */
    /** the class's line under the Gamble page, with the prediction's chance where one is given */
    classGambleLine(gamble: { need: number; met: number; counted: number }, prediction: MeasureSummary | null,
        decimalSeparator: string): string;
    compareConditions(first: ComparedCondition, second: ComparedCondition, decimalSeparator: string): Comparison;
    /** the two fields a comparison starts with, as indices into the codes ([0, 0] for one field) */
    defaultConditions(fieldCodes: string[]): [number, number];
    /** what a run or route counts by under a currency: reward - cost, or reward / cost (0 without a cost) */
    runValue(currency: number, reward: number, cost: number): number;
    /** such a value as the charts write it: a whole net gain, a ratio with four decimals */
    runValueText(currency: number, value: number, decimalSeparator: string): string;
    /** the middle value (the mean of the two middle ones for an even count); 0 for none */
    median(values: number[]): number;

    // Log texts. decimalSeparator: "." or "," etc.; "" falls back to ".".
    logHeader(costBenefit: boolean): string;
    /** the texts that stand in one column of the log: the species' names and the headings' words, translated */
    logColumnTexts(): string[];
    /** the log's tab stop in pixels for the widest column text: 48, or that text and a gap where it needs more */
    logTabStop(widestColumnText: number): number;
    visitLine(record: VisitRecord, costBenefit: boolean, decimalSeparator: string): string;
    runSummaryLines(totalReward: number, totalCost: number, rewardCostRatio: number,
                    displaySummary: boolean, costBenefit: boolean, decimalSeparator: string): string[];
    formatRatio(value: number, decimalSeparator: string): string;
    wholeText(value: number): string;

    // Routes on a meadow.
    /** a leg under the standard rules */
    legCost(fromX: number, fromY: number, toX: number, toY: number): number;
    /** the totals the game gives these presses; null when the game would refuse them */
    scoreRoute(field: Field, flowers: number[]): Route | null;
    /** each visit of the presses with running totals; [] when the game would refuse them */
    routeSteps(field: Field, flowers: number[]): RouteStep[];
    /** reward / cost as the log writes a ratio (the quotient of the two as floats); "" for cost 0 */
    ratioText(reward: number, cost: number, decimalSeparator: string): string;
    /** visits 0: the meadow's own */
    ruleForager(field: Field, rule: ForagerName, visits: number): Route;
    /** visits 0: the meadow's own; under net gain the best reward - cost. Blocks up to timeLimitSeconds: call it in a Worker */
    solveBestRoute(field: Field, visits: number, timeLimitSeconds: number): BestRoute;
    /** "% of the best" with one decimal, rounded down; "" when not defined */
    percentOfBestText(reward: number, cost: number, bestReward: number, bestCost: number,
                      decimalSeparator: string): string;
    /** reward / cost with the given decimals, half up, exact */
    exactDecimalText(numerator: number, denominator: number, decimals: number, decimalSeparator: string): string;
    /**
     * The line under the run report's table: "working..." while best is null, "Best route
     * proven", or the bound no route goes beyond (by net gain where currency is 1).
     */
    proofLine(best: BestRoute | null, currency: number, decimalSeparator: string): string;
    /** the run report's table: "forager", "visits", "reward", "cost", "ratio", "% of best" */
    reportTableHeader(): string[];
    /**
     * A forager's row of the report's table: its name, then for the route on the field the
     * visits, reward, cost, ratio and % of best (empty without best and on a net-gain field);
     * the name alone where route is null.
     */
    reportTableRow(forager: string, field: Field, route: number[] | null, best: BestRoute | null, decimalSeparator: string): string[];
    /** What the report's Copy gives: "Field", tab, the code; the header; the rows; the proof line; CR LF after each */
    reportTableText(fieldCode: string, rows: string[][], proofLine: string): string;

    // Run files (UTF-8, tab-separated, CR LF).
    /** logText: the log exactly as the clipboard gives it, every line ending with CR LF */
    composeRunFile(header: RunFileHeader, logText: string): string;
    storedPlayerName(name: string): string;
    /** a text as part of a file name: tabs and line ends blanks, control, format and / \\ : * ? " < > | characters "_", trimmed */
    fileNameSafe(text: string): string;
    /** "<player> <field code> <yyyy-MM-dd HHmm>.txt", the name made safe and cut to 64 UTF-16 units; "Run" for none */
    runFileName(player: string, field: Field, when: LocalTime): string;
    /** ISO 8601 with the offset from UTC, to the second ("2026-12-15T09:30:00+01:00", "Z" for UTC): a run file's Saved line */
    savedTimeText(when: LocalTime): string;
    readRunFile(bytes: string | Uint8Array): RunReading;
    readResultCode(code: string): RunReading;
    ClassResults: new () => ClassResults;
    readonly classTableHeader: string;
    /** bytes beyond this are not a run file: read at most one more */
    readonly runFileSizeLimit: number;
}

declare function createFlittaCore(moduleOverrides?: object): Promise<FlittaCore>;
export default createFlittaCore;
