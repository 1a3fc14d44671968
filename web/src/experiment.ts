// SPDX-License-Identifier: GPL-3.0-or-later
// The Experiment window: the seven settings of a meadow's rules, the ready-made experiments
// (question, theory and their two conditions), the seed, and the field code they make, to
// copy, show to the class or play. Predict solves the best route on the prediction's meadows
// under two conditions in a Web Worker and shows what theory expects of the class: a
// ready-made experiment's two, or one's own settings against the standard rules (the core
// says which, or why there are none). Lesson Plan... shows the chosen experiment's plan.
import { drawBee } from './bee';
import type { FlittaCore, GambleCurve, MeasureSummary, PredictionConditions, ReadyExperiment, Rules } from './core';
import { el, PageWindow } from './dialogs';
import { t } from './i18n';
import { decimalSeparator, type Pictures } from './game';
import { LessonPlanWindow } from './lessonplan';
import { copyText } from './logbox';
import { PredictClient } from './predictclient';
import { type Picture, Raster } from './raster';
import { svg } from './report';

export const PredictSeconds = 2;
const NoReady = '-1';

/** The meadow of a code as a run starts on it: the background, the flowers and the bee. */
export function meadowRaster(core: FlittaCore, pictures: Pictures, code: string): Picture {
    const raster = new Raster(500, 500);
    raster.load(pictures['Backgrd.bmp']);
    const layout = core.layOutField(code);
    for (const f of layout.flowers)
        raster.drawPicture(f.x, f.y, pictures[`f${f.species}.bmp`]);
    drawBee(core, raster, layout.beeX, layout.beeY, 0);
    return raster.copy();
}

export interface ExperimentActions {
    /** the field code of the meadow shown, null before the first Reset */
    currentCode(): string | null;
    play(code: string): void;
    show(code: string): void;
}

export class ExperimentWindow extends PageWindow {
    private readonly ready: ReadyExperiment[];
    private readonly selects = new Map<keyof Rules, HTMLSelectElement>();
    /** the settings that need a layout of patches: off on an even one */
    private readonly patchSelects: HTMLSelectElement[] = [];
    /** the gamble's odds: off, at "1 in 2", while no species gambles */
    private readonly gambleSelects: HTMLSelectElement[] = [];
    private readonly readyBox = el('select', { id: 'ReadyBox' });
    private readonly question = el('p', { id: 'ReadyQuestion', class: 'experiment-text' });
    private readonly theory = el('p', { id: 'ReadyTheory', class: 'experiment-text' });
    private readonly conditions = el('fieldset', { id: 'ConditionGroup', class: 'experiment-conditions' });
    private readonly conditionBoxes: HTMLInputElement[] = [];
    private readonly conditionLabels: HTMLLabelElement[] = [];
    private readonly readyPanel = el('div', { id: 'ReadyPanel', hidden: '' });
    private readonly seedEdit = el('input', { id: 'SeedEdit', type: 'number', min: '0', max: '2147483647', step: '1', inputmode: 'numeric' });
    private readonly thisSeed = el('button', { id: 'ThisSeedButton', type: 'button' }, t('Experiment', "This Meadow's Seed"));
    private readonly codeEdit = el('input', { id: 'ExperimentCode', type: 'text', readonly: '', 'aria-label': t('Experiment', 'Field code') });
    private readonly summary = el('p', { id: 'ExperimentSummary', class: 'experiment-text' });
    private readonly showButton = el('button', { id: 'ShowExperimentCode', type: 'button' }, t('Experiment', 'Show Field Code to the Class'));
    private readonly playButton = el('button', { id: 'PlayExperiment', type: 'button' }, t('Experiment', 'Play'));
    private readonly predictButton = el('button', { id: 'PredictButton', type: 'button' }, t('Experiment', 'Predict'));
    private readonly stopButton = el('button', { id: 'StopPredict', type: 'button', disabled: '' }, t('Experiment', 'Stop'));
    private readonly planButton = el('button', { id: 'LessonPlanButton', type: 'button' }, t('Experiment', 'Lesson Plan...'));
    // Why Predict is greyed out, beside it.
    private readonly reason = el('p', { id: 'PredictReason', class: 'experiment-text', hidden: '' });
    // The last prediction that ended whole: the lesson plan of its experiment and seed uses it.
    private last: { ready: number; seed: number; routes: number[][][] } | null = null;
    private planWindow: LessonPlanWindow | null = null;
    private readonly progress = el('p', { id: 'PredictProgress', role: 'status', class: 'experiment-text' });
    private readonly table = el('table', { id: 'PredictTable', class: 'report-table', hidden: '' });
    private readonly predictor = new PredictClient();
    // Sure thing or gamble: the chance to meet the need against the gamble first visits g.
    private readonly chancePanel = el('section', { id: 'ChancePanel', class: 'experiment-chance', hidden: '' });
    private readonly chanceButton = el('button', { id: 'ChanceButton', type: 'button' }, t('Experiment', 'Chance Curve'));
    private readonly chanceStop = el('button', { id: 'ChanceStop', type: 'button', disabled: '' }, t('Experiment', 'Stop'));
    private readonly chanceProgress = el('p', { id: 'ChanceProgress', role: 'status', class: 'experiment-text' });
    private readonly chanceChart = el('div', { id: 'ChanceChart' });
    private readonly chanceSummary = el('p', { id: 'ChanceSummary', class: 'experiment-text' });
    private readonly chanceSolver = new PredictClient();
    /** the last chance curve shown */
    curve: GambleCurve | null = null;

    constructor(private readonly core: FlittaCore, private readonly actions: ExperimentActions) {
        super('ExperimentForm', t('Experiment', 'Flitta - Experiment'), { width: 620 });
        this.ready = core.readyExperiments();
        this.root.classList.add('experiment');

        this.readyBox.append(el('option', { value: NoReady }, t('Experiment', 'None: my own settings')));
        this.ready.forEach((ready, i) => this.readyBox.append(el('option', { value: String(i) }, ready.name)));
        this.readyBox.addEventListener('change', () => this.readyChosen());
        const readyRow = el('div', { class: 'experiment-row' }, el('label', { for: 'ReadyBox' }, t('Experiment', 'Ready-made experiment:')), this.readyBox);

        this.conditions.append(el('legend', {}, t('Experiment', 'Condition')));
        for (const which of [0, 1]) {
            const box = el('input', { type: 'radio', name: 'ExperimentCondition', id: `Condition${which + 1}`, value: String(which) });
            box.addEventListener('change', () => this.conditionChosen(which));
            const label = el('label', { for: box.id });
            this.conditionBoxes.push(box);
            this.conditionLabels.push(label);
            this.conditions.append(el('div', { class: 'option' }, box, label));
        }
        this.readyPanel.append(this.question, this.theory, this.conditions);

        const settings = el('div', { class: 'experiment-settings', role: 'group', 'aria-label': t('Experiment', 'Settings') });
        for (const setting of core.settingChoices()) {
            const select = el('select', { id: `Setting_${setting.key}` });
            for (const choice of setting.choices)
                select.append(el('option', { value: String(choice.value) }, choice.text));
            select.addEventListener('change', () => this.settingChanged());
            this.selects.set(setting.key, select);
            if (setting.patchesOnly)
                this.patchSelects.push(select);
            if (setting.gambleOnly)
                this.gambleSelects.push(select);
            settings.append(el('label', { for: select.id }, t('Experiment', '%1:').replace('%1', () => setting.label)), select);
        }

        this.seedEdit.addEventListener('input', () => this.refreshCode());
        this.thisSeed.addEventListener('click', () => {
            const code = this.actions.currentCode();
            if (code !== null) {
                this.seedEdit.value = String(this.core.decodeFieldCode(code).seed);
                this.refreshCode();
            }
        });
        const newSeed = el('button', { id: 'NewSeedButton', type: 'button' }, t('Experiment', 'New Seed'));
        newSeed.addEventListener('click', () => {
            this.seedEdit.value = String(this.core.freshFieldSeed());
            this.refreshCode();
        });
        const seedRow = el('div', { class: 'experiment-row' }, el('label', { for: 'SeedEdit' }, t('Experiment', 'Seed:')), this.seedEdit, this.thisSeed, newSeed);

        const copy = el('button', { id: 'CopyExperimentCode', type: 'button' }, t('Experiment', 'Copy'));
        copy.addEventListener('click', () => {
            if (this.codeEdit.value !== '')
                void copyText(this.codeEdit.value);
        });
        const codeRow = el('div', { class: 'experiment-row' }, el('label', { for: 'ExperimentCode' }, t('Experiment', 'Field code:')), this.codeEdit, copy);
        this.showButton.addEventListener('click', () => {
            const code = this.code();
            if (code !== null)
                this.actions.show(code);
        });
        this.playButton.addEventListener('click', () => {
            const code = this.code();
            if (code !== null)
                this.actions.play(code);
        });
        this.predictButton.addEventListener('click', () => this.predict(false));
        this.planButton.addEventListener('click', () => this.openLessonPlan());
        this.predictButton.setAttribute('aria-describedby', 'PredictReason');
        this.stopButton.addEventListener('click', () => this.stopPrediction(t('Experiment', 'Prediction stopped.')));
        const buttons = el('div', { class: 'options-buttons experiment-buttons' }, this.showButton, this.playButton, this.planButton, this.predictButton, this.stopButton);
        this.setRules(core.describeRules({}).rules);
        this.chanceButton.addEventListener('click', () => this.solveChanceCurve());
        this.chanceStop.addEventListener('click', () => this.stopChanceCurve(t('Experiment', 'Chance curve stopped.')));
        this.chancePanel.append(el('h3', {}, t('Experiment', "Sure thing or gamble: the chance to meet the day's need")),
            el('div', { class: 'options-buttons' }, this.chanceButton, this.chanceStop), this.chanceProgress, this.chanceChart, this.chanceSummary);
        this.body.append(readyRow, this.readyPanel, settings, seedRow, codeRow, this.summary, buttons, this.reason, this.progress, this.table,
            this.chancePanel);
    }

    /** The settings and seed as they were left; at first, those of the meadow shown. */
    open(): void {
        if (this.seedEdit.value === '') {
            const code = this.actions.currentCode();
            const reading = code === null ? null : this.core.decodeFieldCode(code);
            this.seedEdit.value = String(reading?.seed ?? this.core.freshFieldSeed());
            if (reading !== null)
                this.setRules(reading.rules);
        }
        this.thisSeed.disabled = this.actions.currentCode() === null;
        this.refreshCode();
        this.showOrRaise(this.readyBox);
    }

    /** The rules the selects show. */
    rules(): Rules {
        const rules: Partial<Rules> = {};
        for (const [key, select] of this.selects)
            rules[key] = Number(select.value);
        return rules as Rules;
    }

    private seed(): number | null {
        const text = this.seedEdit.value.trim();
        if (!/^\d+$/.test(text))
            return null;
        const seed = Number(text);
        return seed <= 2147483647 ? seed : null;
    }

    /** The code of the settings and seed shown; null while the seed is not one. */
    code(): string | null {
        const seed = this.seed();
        return seed === null ? null : this.core.encodeFieldCode({ seed, rules: this.rules() });
    }

    private setRules(rules: Rules): void {
        for (const [key, select] of this.selects)
            select.value = String(rules[key]);
    }

    private chosenReady(): ReadyExperiment | null {
        return this.ready[Number(this.readyBox.value)] ?? null;
    }

    private readyChosen(): void {
        const ready = this.chosenReady();
        this.stopPrediction('');
        this.table.hidden = true;
        this.readyPanel.hidden = ready === null;
        if (ready !== null) {
            this.question.textContent = t('Experiment', 'Question: %1').replace('%1', () => ready.question);
            this.theory.textContent = t('Experiment', 'Theory: %1').replace('%1', () => ready.theory);
            this.conditionLabels[0].textContent = t('Experiment', 'A: %1').replace('%1', () => ready.firstName);
            this.conditionLabels[1].textContent = t('Experiment', 'B: %1').replace('%1', () => ready.secondName);
            this.conditionBoxes[0].checked = true;
            this.conditionChosen(0);
            return;
        }
        this.refreshCode();
    }

    private conditionChosen(which: number): void {
        const ready = this.chosenReady();
        if (ready === null)
            return;
        this.setRules(which === 0 ? ready.first : ready.second);
        this.refreshCode();
    }

    private settingChanged(): void {
        // Settings of one's own leave the ready-made conditions unchosen.
        const ready = this.chosenReady();
        const rules = JSON.stringify(this.rules());
        this.conditionBoxes[0].checked = ready !== null && JSON.stringify(ready.first) === rules;
        this.conditionBoxes[1].checked = ready !== null && JSON.stringify(ready.second) === rules;
        this.refreshCode();
    }

    private refreshCode(): void {
        const clumped = this.selects.get('layout')?.value !== '0';
        for (const select of this.patchSelects) {
            select.disabled = !clumped;
            if (!clumped)
                select.value = '0';
        }
        const gambling = this.selects.get('gamble')?.value !== '0';
        for (const select of this.gambleSelects) {
            select.disabled = !gambling;
            if (!gambling)
                select.value = '0';
        }
        const code = this.code();
        this.codeEdit.value = code ?? '';
        const texts = this.core.describeRules(this.rules());
        this.summary.textContent = code === null ? t('Experiment', 'Type a seed from 0 to 2147483647.')
            : texts.standard ? t('Experiment', 'Standard rules: a version-1 field code.') : `${texts.name}: ${texts.summary}`;
        for (const button of [this.showButton, this.playButton])
            button.disabled = code === null;
        const conditions = this.toPredict();
        this.predictButton.disabled = !conditions.possible || this.predictor.running;
        this.planButton.disabled = !conditions.possible || (conditions.ready ?? -1) < 0 || this.predictor.running;
        this.planButton.title = this.planButton.disabled && !this.predictor.running
            ? t('Experiment', 'Choose a ready-made experiment and one of its conditions: each has its lesson plan.') : '';
        this.reason.textContent = conditions.reason;
        this.reason.hidden = conditions.reason === '';
        this.refreshChancePanel(code);
    }

    /** Offered on a gamble field; the curve shown stays that of the meadow it was solved for. */
    private refreshChancePanel(code: string | null): void {
        const gamble = this.selects.get('gamble')?.value !== '0';
        this.chancePanel.hidden = !gamble;
        this.chanceButton.disabled = !gamble || code === null || this.chanceSolver.running;
    }

    private solveChanceCurve(): void {
        const code = this.code();
        if (code === null || this.chanceSolver.running)
            return;
        const visits = this.core.describeRules(this.rules()).visitsPerRun;
        this.chanceButton.disabled = true;
        this.chanceStop.disabled = false;
        this.chanceProgress.textContent = t('Experiment', 'Solving the best route for every g from 0 to %1 ...').replace('%1', String(visits));
        this.chanceSolver.gambleCurve(code, 1, decimalSeparator(), {
            progress: (done, total) => {
                this.chanceProgress.textContent = t('Experiment', 'Chance curve: g %1 of %2 solved').replace('%1', String(done)).replace('%2', String(total));
            },
            done: (curve) => {
                this.chanceStop.disabled = true;
                this.chanceProgress.textContent = t('Experiment', 'Chance curve of field %1').replace('%1', code);
                this.showChanceCurve(curve);
                this.refreshCode();
            },
            failed: (message) => {
                this.chanceStop.disabled = true;
                this.chanceProgress.textContent = t('Experiment', 'The chance curve failed: %1').replace('%1', message);
                this.refreshCode();
            },
        });
    }

    private stopChanceCurve(message: string): void {
        if (!this.chanceSolver.running)
            return;
        this.chanceSolver.stop();
        this.chanceStop.disabled = true;
        this.chanceProgress.textContent = message;
        this.refreshCode();
    }

    /** The curve of every g's chance in per cent, the highest chance and the best by expected value marked. */
    private showChanceCurve(curve: GambleCurve): void {
        this.curve = curve;
        const [width, height, left, right, top, bottom] = [520, 240, 48, 16, 16, 64];
        const last = Math.max(1, curve.counts.length - 1);
        const x = (g: number) => left + (width - left - right) * g / last;
        const y = (percent: number) => top + (height - top - bottom) * (1 - percent / 100);
        const chart = svg('svg', { id: 'ChanceSvg', width, height, viewBox: `0 0 ${width} ${height}`, role: 'img',
            'aria-label': t('Experiment', 'Chance to meet the need against the gamble first visits') });
        chart.append(svg('rect', { x: 0, y: 0, width, height, fill: '#ffffff' }));
        for (const percent of [0, 25, 50, 75, 100]) {
            chart.append(svg('line', { x1: left, y1: y(percent), x2: width - right, y2: y(percent), stroke: '#d0d0d0' }));
            chart.append(svg('text', { x: left - 6, y: y(percent) + 4, 'text-anchor': 'end', 'font-size': 11 }, String(percent)));
        }
        for (let g = 0; g <= last; ++g)
            chart.append(svg('text', { x: x(g), y: height - bottom + 16, 'text-anchor': 'middle', 'font-size': 11 }, String(g)));
        chart.append(svg('text', { x: (left + width - right) / 2, y: height - bottom + 32, 'text-anchor': 'middle', 'font-size': 12 },
            t('Experiment', 'g: gamble first visits')));
        chart.append(svg('text', { x: 12, y: top + (height - top - bottom) / 2, 'text-anchor': 'middle', 'font-size': 12,
            transform: `rotate(-90 12 ${top + (height - top - bottom) / 2})` }, t('Experiment', 'chance (%)')));
        const points = curve.counts.filter((count) => count.possible);
        chart.append(svg('polyline', { class: 'chance-line', fill: 'none', stroke: '#1f3fc8', 'stroke-width': 2,
            points: points.map((count) => `${x(count.gambles)},${y(100 * count.chance)}`).join(' ') }));
        for (const count of points)
            chart.append(svg('circle', { class: 'chance-point', cx: x(count.gambles), cy: y(100 * count.chance), r: 3, fill: '#1f3fc8',
                'data-g': count.gambles, 'data-chance': count.chance }));
        const marks: [string, number, string][] = [
            ['chance-most-likely', curve.mostLikely, t('Experiment', 'highest chance: g = %1').replace('%1', String(curve.mostLikely))],
            ['chance-best-expected', curve.bestExpected, t('Experiment', 'best by expected value: g = %1').replace('%1', String(curve.bestExpected))],
        ];
        const colours = ['#d55e00', '#0072b2'];
        marks.forEach(([name, g, label], i) => {
            const count = curve.counts[g];
            if (count === undefined)
                return;
            const [cx, cy] = [x(g), y(100 * count.chance)];
            chart.append(i === 0
                ? svg('circle', { class: name, cx, cy, r: 7, fill: 'none', stroke: colours[i], 'stroke-width': 3, 'data-g': g })
                : svg('rect', { class: name, x: cx - 5, y: cy - 5, width: 10, height: 10, fill: 'none', stroke: colours[i], 'stroke-width': 3, 'data-g': g }));
            const legendX = left + i * 230;
            chart.append(i === 0
                ? svg('circle', { cx: legendX + 6, cy: height - 10, r: 6, fill: 'none', stroke: colours[i], 'stroke-width': 3 })
                : svg('rect', { x: legendX, y: height - 15, width: 10, height: 10, fill: 'none', stroke: colours[i], 'stroke-width': 3 }));
            chart.append(svg('text', { x: legendX + 18, y: height - 6, 'font-size': 12 }, label));
        });
        this.chanceChart.replaceChildren(chart);
        this.chanceSummary.textContent = curve.energyBudget === '' ? curve.summary : `${curve.summary}\n${curve.energyBudget}`;
    }

    /** What Predict would compare now; while the seed is not one, the reason says so. */
    private toPredict(): PredictionConditions {
        const code = this.code();
        if (code === null)
            return { possible: false, reason: t('Experiment', 'Type a seed from 0 to 2147483647 to predict.') };
        return this.core.conditionsToPredict(Number(this.readyBox.value), code);
    }

    private openLessonPlan(): void {
        const conditions = this.toPredict();
        const seed = this.seed();
        const ready = conditions.ready ?? -1;
        if (!conditions.possible || ready < 0 || seed === null || this.predictor.running)
            return;
        // The plan carries the prediction's figures: solved once per experiment and seed.
        if (this.last !== null && this.last.ready === ready && this.last.seed === seed)
            this.showLessonPlan(ready, seed, this.last.routes);
        else
            this.predict(true);
    }

    private showLessonPlan(ready: number, seed: number, routes: number[][][]): void {
        this.planWindow ??= new LessonPlanWindow();
        this.planWindow.open(this.core.lessonPlan(ready, seed, routes[0], routes[1], decimalSeparator()));
    }

    /** The lesson plan window, once Lesson Plan... has made it. */
    get lessonPlanWindow(): LessonPlanWindow | null {
        return this.planWindow;
    }

    private predict(thenPlan: boolean): void {
        const conditions = this.toPredict();
        const seed = this.seed();
        if (!conditions.possible || seed === null || conditions.firstCode === undefined || conditions.secondCode === undefined)
            return;
        const codes = [conditions.firstCode, conditions.secondCode];
        const ready = conditions.ready ?? -1;
        const total = 2 * this.core.predictionMeadows;
        this.table.hidden = true;
        this.predictButton.disabled = true;
        this.planButton.disabled = true;
        this.stopButton.disabled = false;
        this.progress.textContent = t('Experiment', 'Predicting: meadow %1 of %2').replace('%1', '0').replace('%2', () => String(total));
        this.predictor.predict(codes, this.core.predictionMeadows, PredictSeconds, {
            progress: (done) => {
                this.progress.textContent = t('Experiment', 'Predicting: meadow %1 of %2').replace('%1', () => String(done)).replace('%2', () => String(total));
            },
            done: (summaries, routes) => {
                this.finishPrediction();
                this.progress.textContent = t('Experiment', 'Predicted from the best routes on %1 meadows per condition (seed %2 on). '
                    + 'A: %3, field code %4; B: %5, field code %6.').replace('%1', () => String(this.core.predictionMeadows)).replace('%2', () => String(seed))
                    .replace('%3', () => conditions.firstName ?? '').replace('%4', () => codes[0]).replace('%5', () => conditions.secondName ?? '').replace('%6', () => codes[1]);
                this.showPrediction(conditions, summaries);
                this.last = { ready, seed, routes };
                if (thenPlan && ready >= 0)
                    this.showLessonPlan(ready, seed, routes);
            },
            failed: (message) => {
                this.finishPrediction();
                this.progress.textContent = t('Experiment', 'The prediction failed: %1').replace('%1', () => message);
            },
        });
    }

    private finishPrediction(): void {
        this.stopButton.disabled = true;
        this.refreshCode();
    }

    private stopPrediction(message: string): void {
        if (!this.predictor.running)
            return;
        this.predictor.stop();
        this.finishPrediction();
        this.progress.textContent = message;
    }

    private number(value: number): string {
        return value.toFixed(2).replace('.', decimalSeparator());
    }

    private showPrediction(conditions: PredictionConditions, summaries: MeasureSummary[]): void {
        const [a, b] = summaries;
        const head = el('tr', {}, el('th', { scope: 'col' }, t('Experiment', 'measure')),
            el('th', { scope: 'col' }, t('Experiment', 'A: %1').replace('%1', () => conditions.firstName ?? '')), el('th', { scope: 'col' }, t('Experiment', 'B: %1').replace('%1', () => conditions.secondName ?? '')),
            el('th', { scope: 'col' }, 'B - A'));
        const rows = this.core.measures().map((measure, m) => {
            const headline = measure.name === conditions.measure;
            const name = el('th', { scope: 'row', title: measure.meaning }, headline ? t('Experiment', '%1 (headline)').replace('%1', () => measure.name) : measure.name);
            const row = el('tr', headline ? { class: 'headline' } : {}, name,
                el('td', {}, `${this.number(a.mean[m])} ± ${this.number(a.spread[m])}`),
                el('td', {}, `${this.number(b.mean[m])} ± ${this.number(b.spread[m])}`),
                el('td', {}, this.number(b.mean[m] - a.mean[m])));
            return row;
        });
        const name = this.ready[conditions.ready ?? -1]?.name ?? t('Experiment', 'your settings against the standard rules');
        this.table.replaceChildren(el('caption', {}, t('Experiment', 'Prediction: %1 (mean ± SD over the best routes)').replace('%1', () => name)),
            el('thead', {}, head), el('tbody', {}, ...rows));
        this.table.hidden = false;
    }
}
