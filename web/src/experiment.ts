// SPDX-License-Identifier: GPL-3.0-or-later
// The Experiment window: the seven settings of a meadow's rules, the ready-made experiments
// (question, theory and their two conditions), the seed, and the field code they make, to
// copy, show to the class or play. Predict solves the best route on the prediction's meadows
// under two conditions in a Web Worker and shows what theory expects of the class: a
// ready-made experiment's two, or one's own settings against the standard rules (the core
// says which, or why there are none). Lesson Plan... shows the chosen experiment's plan.
import { drawBee } from './bee';
import type { FlittaCore, MeasureSummary, PredictionConditions, ReadyExperiment, Rules } from './core';
import { el, PageWindow } from './dialogs';
import { decimalSeparator, type Pictures } from './game';
import { LessonPlanWindow } from './lessonplan';
import { copyText } from './logbox';
import { PredictClient } from './predictclient';
import { type Picture, Raster } from './raster';
import { t } from './i18n';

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
        this.body.append(readyRow, this.readyPanel, settings, seedRow, codeRow, this.summary, buttons, this.reason, this.progress, this.table);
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
