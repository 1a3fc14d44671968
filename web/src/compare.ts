// SPDX-License-Identifier: GPL-3.0-or-later
// The Compare page of Class Results: two fields (the conditions of an experiment) side by
// side, their measures in a table as the core's compareConditions gives them, what theory
// predicts (solved in a worker while the page is shown), and each field's runs as a dot
// plot, on one axis where both fields are judged alike.
import type { ClassField, ComparedCondition, FlittaCore, MeasureSummary } from '../core/flittacore';
import type { ClassCharts } from './classcharts';
import type { ClassSnapshot } from './classclient';
import { el } from './dialogs';
import { copyText } from './logbox';
import { PredictClient } from './predictclient';
import { counted, t } from './i18n';

const PredictSeconds = 2;

/** A field as the compare choosers name it: its code, and its experiment's name if any. */
function fieldTitle(field: ClassField): string {
    return field.name === '' ? field.fieldCode : `${field.fieldCode} - ${field.name}`;
}


/** What the page needs of the window it lives in. */
export interface CompareHost {
    /** the class as the worker last answered */
    snapshot(): ClassSnapshot;
    /** the field codes whose measures the worker's answers are to carry */
    compare(fieldCodes: string[]): void;
    /** whether the page is in sight, so that a prediction may start */
    shown(): boolean;
}

export class ComparePage {
    readonly element = el('div', { class: 'class-compare' });
    private readonly firstChooser = el('select', { id: 'FirstFieldChooser' });
    private readonly secondChooser = el('select', { id: 'SecondFieldChooser' });
    private readonly compareTable = el('table', { id: 'CompareTable', class: 'report-table', 'aria-label': t('Compare', 'The two fields\' measures side by side') });
    private readonly predictStatus = el('p', { id: 'ComparePredictStatus', role: 'status' });
    private readonly predictStop = el('button', { id: 'ComparePredictStop', type: 'button', disabled: '' }, t('Compare', 'Stop Prediction'));
    private readonly copyComparison = el('button', { id: 'CopyComparison', type: 'button', disabled: '' }, t('Compare', 'Copy Comparison'));
    private readonly comparePlots = el('div', { id: 'ComparePlots', class: 'compare-plots' });
    /** fields of patches: the class's visits per stay beside the best route's and the theorem's */
    private readonly compareStays = el('figure', { id: 'CompareStays', class: 'report-chart', hidden: '' });
    private readonly predictions = new Map<string, MeasureSummary>();
    private readonly predictor = new PredictClient();
    private predictStopped = false;
    private comparedTwo = false;
    private comparisonText = '';

    constructor(private readonly core: FlittaCore, private readonly separator: () => string,
                private readonly charts: ClassCharts, private readonly host: CompareHost) {
        for (const chooser of [this.firstChooser, this.secondChooser]) {
            chooser.addEventListener('change', () => {
                this.predictStopped = false;
                this.show();
            });
        }
        this.predictStop.addEventListener('click', () => {
            if (!this.predictor.running)
                return;
            this.predictor.stop();
            this.predictStopped = true;
            this.show();
        });
        this.copyComparison.addEventListener('click', () => void copyText(this.comparisonText));
        this.element.append(
            el('div', { class: 'report-row' }, el('label', { for: 'FirstFieldChooser' }, t('Compare', 'First field:')), this.firstChooser,
                el('label', { for: 'SecondFieldChooser' }, t('Compare', 'Second field:')), this.secondChooser),
            this.compareTable,
            el('div', { class: 'report-row' }, this.predictStatus, this.predictStop, this.copyComparison),
            this.comparePlots, this.compareStays);
    }

    /** The two chosen fields' measures, as the desktop's Compare page has them. */
    show(): void {
        const snapshot = this.host.snapshot();
        const codes = snapshot.fields.map((field) => field.fieldCode);
        // The compared fields stay as chosen; the first time there are two, the two a
        // comparison starts with.
        const [first, second] = codes.length > 0 ? this.core.defaultConditions(codes) : [0, 0];
        const keep = this.comparedTwo || codes.length < 2;
        this.comparedTwo ||= codes.length >= 2;
        this.refillChooser(this.firstChooser, snapshot.fields, first, keep);
        this.refillChooser(this.secondChooser, snapshot.fields, second, keep);
        const compared = this.firstChooser.value !== '' && this.secondChooser.value !== '';
        this.copyComparison.disabled = !compared;
        if (!compared) {
            this.host.compare([]);
            this.comparisonText = '';
            this.compareTable.replaceChildren();
            this.compareStays.hidden = true;
            this.updatePrediction();
            return;
        }
        // The worker measures the compared fields only; new ones come with its next results.
        this.host.compare([this.firstChooser.value, this.secondChooser.value]);
        const conditions = [this.conditionOf(snapshot, this.firstChooser.value), this.conditionOf(snapshot, this.secondChooser.value)];
        const comparison = this.core.compareConditions(conditions[0], conditions[1], this.separator());
        this.comparisonText = comparison.text;
        const headers = [t('Compare', 'Measure')];
        conditions.forEach((condition, c) => {
            const runs = condition.runs?.count ?? 0;
            const meadows = condition.prediction?.count ?? null;
            if (c === 0) {
                headers.push(counted(runs, 'First: class, 1 run', t('Compare', 'First: class, %n runs', undefined, runs)), t('Compare', 'First: best route'),
                    meadows !== null ? counted(meadows, 'First: predicted, 1 meadow', t('Compare', 'First: predicted, %n meadows', undefined, meadows))
                        : t('Compare', 'First: predicted'));
            } else {
                headers.push(counted(runs, 'Second: class, 1 run', t('Compare', 'Second: class, %n runs', undefined, runs)), t('Compare', 'Second: best route'),
                    meadows !== null ? counted(meadows, 'Second: predicted, 1 meadow', t('Compare', 'Second: predicted, %n meadows', undefined, meadows))
                        : t('Compare', 'Second: predicted'));
            }
        });
        headers.push(t('Compare', 'Second - first: class (pooled SD)'), t('Compare', 'Second - first: predicted'), t('Compare', 'The class moved'));
        const head = el('tr', {}, ...headers.map((h) => el('th', { scope: 'col' }, h)));
        const body = comparison.rows.map((row) => el('tr', {},
            el('th', { scope: 'row', title: row.meaning }, row.measure),
            ...row.conditions.flatMap((side) => [side.runs, side.best, side.predicted]).map((text) => el('td', {}, text)),
            el('td', {}, row.classDifference), el('td', {}, row.predictedDifference), el('td', {}, row.moved)));
        this.compareTable.replaceChildren(el('thead', {}, head), el('tbody', {}, ...body));
        const plotted = [this.charts.plotted(snapshot.rows, this.firstChooser.value), this.charts.plotted(snapshot.rows, this.secondChooser.value)];
        // Fields judged alike share their axis, so the two clouds of dots compare by eye.
        const shared = plotted[0].netGain === plotted[1].netGain ? [...plotted[0].values, ...plotted[1].values] : null;
        this.comparePlots.replaceChildren(this.charts.comparePlot(plotted[0], true, shared ?? plotted[0].values),
            this.charts.comparePlot(plotted[1], false, shared ?? plotted[1].values));
        this.showStays(snapshot);
        this.startPrediction();
        this.updatePrediction();
    }

    private showStays(snapshot: ClassSnapshot): void {
        const codes = [this.firstChooser.value, this.secondChooser.value];
        this.compareStays.hidden = !codes.some((code) => this.core.decodeFieldCode(code).rules.layout !== 0);
        if (this.compareStays.hidden)
            return;
        this.compareStays.replaceChildren(this.charts.staysChart(t('Compare', 'Visits per stay: the class, the best route and the marginal value theorem'),
            [t('Compare', 'first'), t('Compare', 'second')].map((name, c) => ({ name, fieldCode: codes[c], rows: snapshot.rows,
                best: snapshot.fields.find((field) => field.fieldCode === codes[c])?.best?.flowers ?? null }))));
    }

    private refillChooser(chooser: HTMLSelectElement, fields: ClassField[], fallback: number, keep: boolean): void {
        const chosen = keep ? chooser.value : '';
        chooser.replaceChildren(...fields.map((field) => el('option', { value: field.fieldCode }, fieldTitle(field))));
        if ([...chooser.options].some((option) => option.value === chosen))
            chooser.value = chosen;
        else if (fields[fallback] !== undefined)
            chooser.value = fields[fallback].fieldCode;
    }

    /** The prediction made for the field with this code, once the page has made one. */
    predictionOf(fieldCode: string): MeasureSummary | null {
        return this.predictions.get(fieldCode) ?? null;
    }

    private conditionOf(snapshot: ClassSnapshot, fieldCode: string): ComparedCondition {
        const measures = snapshot.measures[fieldCode];
        return { fieldCode, runs: measures?.runs ?? null, best: measures?.best ?? null, prediction: this.predictions.get(fieldCode) ?? null };
    }

    /** Predicts the compared fields not predicted yet, while the page is shown. */
    private startPrediction(): void {
        if (this.predictor.running || this.predictStopped || !this.host.shown())
            return;
        const codes = [...new Set([this.firstChooser.value, this.secondChooser.value])]
            .filter((code) => code !== '' && !this.predictions.has(code));
        if (codes.length === 0)
            return;
        this.predictor.predict(codes, this.core.predictionMeadows, PredictSeconds, {
            progress: (done, total) => {
                this.predictStatus.textContent = t('Compare', 'predicting: %1 of %2 meadows solved').replace('%1', () => String(done)).replace('%2', () => String(total));
            },
            done: (summaries) => {
                codes.forEach((code, i) => this.predictions.set(code, summaries[i]));
                this.show();
            },
            failed: (message) => {
                this.predictStopped = true;
                this.predictStatus.textContent = t('Compare', 'The prediction failed: %1').replace('%1', () => message);
                this.predictStop.disabled = true;
            },
        });
        this.predictStatus.textContent = t('Compare', 'predicting: %1 of %2 meadows solved').replace('%1', '0').replace('%2', () => String(codes.length * this.core.predictionMeadows));
    }

    private updatePrediction(): void {
        this.predictStop.disabled = !this.predictor.running;
        if (this.predictor.running)
            return;
        this.predictStatus.textContent = this.predictStopped ? t('Compare', 'Prediction stopped; choose the fields again to go on.') : '';
    }
}
