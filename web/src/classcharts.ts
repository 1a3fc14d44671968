// SPDX-License-Identifier: GPL-3.0-or-later
// The charts of Class Results as SVG: the class's runs as dots by ratio (by net gain on a
// net-gain field) with the foragers marked, reward against cost with lines of equal ratio
// or net gain, the species chosen against their reward, and a compared field's dot plot.
// What a run counts by and its text come from the core.
import type { ClassRow, FlittaCore, Species } from '../core/flittacore';
import { t } from './i18n';
import { Colours, niceStep, svg } from './report';

export const ChartWidth = 640;
export const ChartHeight = 360;
// Six colours told apart also by most colour-blind eyes (Okabe and Ito's palette).
const SpeciesColours = ['#e69f00', '#56b4e9', '#009e73', '#cc79a7', '#0072b2', '#d55e00'];
export const MarkedForagers = ['best', 'nearest', 'greedy', 'richest'] as const;

/** A marked forager's legend entry, %1 its value. */
function markedName(name: (typeof MarkedForagers)[number]): string {
    switch (name) {
    case 'best':
        return t('ClassResults', 'best %1');
    case 'nearest':
        return t('ClassResults', 'nearest %1');
    case 'greedy':
        return t('ClassResults', 'greedy %1');
    case 'richest':
        return t('ClassResults', 'richest %1');
    }
}
export type Marked = typeof MarkedForagers[number];
const Dashes: Record<Marked, string> = { best: '', nearest: '6 4', greedy: '6 4', richest: '6 4' };

/** A compared field's counted runs and best route, and the values they are plotted by. */
export interface PlottedField {
    fieldCode: string;
    netGain: boolean;
    runs: ClassRow[];
    best: ClassRow | undefined;
    values: number[];
}

export class ClassCharts {
    constructor(private readonly core: FlittaCore, private readonly separator: () => string,
                private readonly species: Species[]) {}

    /**
     * A compared field's counted runs as dots, by ratio (by net gain on a net-gain field),
     * with its best route marked.
     */
    plotted(allRows: ClassRow[], fieldCode: string): PlottedField {
        const rows = allRows.filter((row) => row.field === fieldCode && row.statusWord !== 'refused');
        const netGain = this.core.decodeFieldCode(fieldCode).rules.currency === this.core.netGainCurrency;
        const runs = rows.filter((row) => row.statusWord === 'ok');
        const best = rows.find((row) => row.forager && row.statusWord === 'best');
        const values = [...runs, ...(best ? [best] : [])].map((row) => this.runValue(row, netGain));
        return { fieldCode, netGain, runs, best, values };
    }

    comparePlot(field: PlottedField, first: boolean, values: number[]): SVGSVGElement {
        const { fieldCode, netGain, runs, best } = field;
        const title = (first ? t('Compare', 'First field: %1') : t('Compare', 'Second field: %1')).replace('%1', () => fieldCode);
        return this.dotChart(title, runs, best ? [['best', best]] : [], netGain, values);
    }

    /** The class's runs as dots by ratio, or by net gain on a net-gain field, the foragers marked. */
    ratioChart(rows: ClassRow[], code: string): SVGSVGElement {
        const netGain = this.judgedByNetGain(code);
        const title = (netGain ? t('ClassResults', 'Net gains of the class, field %1') : t('ClassResults', 'Ratios of the class, field %1')).replace('%1', () => code);
        return this.dotChart(title, rows.filter((row) => row.statusWord === 'ok'), this.foragers(rows), netGain, []);
    }

    costChart(rows: ClassRow[], code: string): SVGSVGElement {
        const runs = rows.filter((row) => row.statusWord === 'ok');
        const marked = this.foragers(rows);
        const all = [...runs, ...marked.map(([, r]) => r)];
        const maxCost = Math.max(1, ...all.map((r) => r.cost)) * 1.1;
        const maxReward = Math.max(1, ...all.map((r) => r.reward)) * 1.1;
        const netGain = this.judgedByNetGain(code);
        const value = (row: ClassRow) => this.runValue(row, netGain);
        const median = this.core.median(runs.map(value));
        const best = marked.find(([name]) => name === 'best')?.[1];
        const legend: [string, string, string][] = [[t('ClassResults', 'runs (%1)').replace('%1', () => String(runs.length)), Colours.student, '']];
        const root = this.chart(t('ClassResults', 'Reward against cost, field %1').replace('%1', () => code), t('ClassResults', 'cost'), t('ClassResults', 'reward'), maxCost, maxReward, (plot, x, y) => {
            // A line of equal ratio through the origin, drawn past the plot and cut at its edge.
            const ratioLine = (name: string, ratio: number, colour: string, dash: string) => {
                if (ratio <= 0)
                    return;
                const cost = Math.min(maxCost * 2, (maxReward * 2) / ratio);
                const line = svg('line', { class: name, x1: x(0), y1: y(0), x2: x(cost), y2: y(cost * ratio), stroke: colour, 'stroke-width': 2, 'stroke-dasharray': dash });
                plot.append(line);
            };
            // On a net-gain field a line of equal net gain instead: reward = cost + gain.
            const gainLine = (name: string, gain: number, colour: string, dash: string) => {
                const from = Math.max(0, -gain);
                const to = maxCost * 2;
                plot.append(svg('line', { class: name, x1: x(from), y1: y(from + gain), x2: x(to), y2: y(to + gain), stroke: colour, 'stroke-width': 2, 'stroke-dasharray': dash }));
            };
            const line = netGain ? gainLine : ratioLine;
            const text = (v: number) => this.valueText(v, netGain);
            if (best !== undefined) {
                line(netGain ? 'best-gain' : 'best-ratio', value(best), Colours.best, '');
                legend.push([(netGain ? t('ClassResults', 'best net gain %1') : t('ClassResults', 'best ratio %1')).replace('%1', () => text(value(best))), Colours.best, '']);
            }
            if (runs.length > 0) {
                line(netGain ? 'median-gain' : 'median-ratio', median, '#5e5c64', '6 4');
                legend.push([t('ClassResults', 'class median %1').replace('%1', () => text(median)), '#5e5c64', '6 4']);
            }
            for (const row of runs) {
                const dot = svg('circle', { class: 'run-dot', cx: x(row.cost), cy: y(row.reward), r: 5, fill: Colours.student });
                dot.append(svg('title', {}, `${row.player}: ${row.reward} / ${row.cost}`));
                plot.append(dot);
            }
            for (const [name, row] of marked) {
                plot.append(svg('rect', { class: `marked-${name}`, x: x(row.cost) - 6, y: y(row.reward) - 6, width: 12, height: 12, fill: Colours[name] }));
                legend.push([row.statusName, Colours[name], '']);
            }
        });
        const clip = svg('clipPath', { id: 'class-plot-clip' });
        clip.append(svg('rect', { x: 56, y: 28, width: ChartWidth - 72, height: ChartHeight - 72 }));
        root.prepend(svg('defs', {}));
        root.querySelector('defs')?.append(clip);
        root.lastElementChild?.setAttribute('clip-path', 'url(#class-plot-clip)');
        this.legend(root, legend);
        return root;
    }

    /** layout: the species of each flower of the field's meadow; null for no field. */
    speciesChart(rows: ClassRow[], code: string, layout: number[] | null): SVGSVGElement {
        const chosen = this.species.map(() => 0);
        for (const row of rows) {
            if (row.statusWord !== 'ok' || layout === null)
                continue;
            for (const k of row.flowers ?? []) {
                const species = layout[k - 1];
                if (species !== undefined && species >= 1 && species <= chosen.length)
                    ++chosen[species - 1];
            }
        }
        const richest = Math.max(1, ...this.species.map((s) => s.reward));
        const most = Math.max(1, ...chosen);
        const root = this.chart(t('ClassResults', 'Species chosen against their reward, field %1').replace('%1', () => code), t('ClassResults', 'reward of the species'), t('ClassResults', 'times chosen by the class'),
            richest * 1.1, most * 1.15, (plot, x, y) => {
                this.species.forEach((s, i) => {
                    const dot = svg('circle', { class: 'species-dot', cx: x(s.reward), cy: y(chosen[i]), r: 7, fill: SpeciesColours[i % SpeciesColours.length] });
                    dot.append(svg('title', {}, `${s.label}: ${chosen[i]}`));
                    plot.append(dot);
                });
            });
        this.legend(root, this.species.map((s, i) => [`${s.label} (${chosen[i]})`, SpeciesColours[i % SpeciesColours.length], '']));
        return root;
    }

    /**
     * Runs as dots along their value, the marked routes as lines; the axis spans the runs,
     * the marks and the values given (another field's, to share the axis).
     */
    private dotChart(title: string, runs: ClassRow[], marked: [Marked, ClassRow][], netGain: boolean,
                     alsoSpanned: number[]): SVGSVGElement {
        const value = (row: ClassRow) => this.runValue(row, netGain);
        const text = (v: number) => this.valueText(v, netGain);
        const values = [...runs.map(value), ...marked.map(([, r]) => value(r)), ...alsoSpanned];
        let low = netGain ? Math.min(0, ...values) : 0;
        let high = Math.max(0, ...values);
        if (high <= low)
            high = low + 1;
        // A margin on the right, and on the left where values go below zero.
        const margin = (high - low) * 0.05;
        high += margin;
        if (low < 0)
            low -= margin;
        // Dots that fall into the same fortieth of the axis stack upwards.
        const bins = 40;
        const stacked = new Map<number, number>();
        const dots = runs.map((row) => {
            const bin = Math.floor(((value(row) - low) / (high - low)) * bins);
            const height = (stacked.get(bin) ?? 0) + 1;
            stacked.set(bin, height);
            return { row, height };
        });
        const tallest = Math.max(1, ...dots.map((d) => d.height));
        const root = this.chart(title, netGain ? t('ClassResults', 'reward - cost') : t('ClassResults', 'reward / cost'), t('ClassResults', 'runs'), high, tallest + 1, (plot, x, y) => {
            for (const [name, row] of marked)
                plot.append(svg('line', { class: `marked-${name}`, x1: x(value(row)), y1: y(0), x2: x(value(row)), y2: y(tallest + 1),
                    stroke: Colours[name], 'stroke-width': 2, 'stroke-dasharray': Dashes[name] }));
            for (const { row, height } of dots) {
                const dot = svg('circle', { class: 'run-dot', cx: x(value(row)), cy: y(height), r: 5, fill: Colours.student });
                dot.append(svg('title', {}, `${row.player}: ${text(value(row))}`));
                plot.append(dot);
            }
        }, netGain ? 0 : 2, low);
        this.legend(root, [[t('ClassResults', 'runs (%1)').replace('%1', () => String(runs.length)), Colours.student, ''],
            ...marked.map(([name, row]) => [markedName(name).replace('%1', () => text(value(row))), Colours[name], Dashes[name]] as [string, string, string])]);
        return root;
    }

    private chart(title: string, xTitle: string, yTitle: string, xMax: number, yMax: number,
                  draw: (plot: SVGGElement, x: (v: number) => number, y: (v: number) => number) => void,
                  xDecimals = 0, xMin = 0): SVGSVGElement {
        const [left, right, top, bottom] = [56, 16, 28, 44];
        const xStep = niceStep(xMax - xMin);
        // Every y axis counts whole things: runs, reward, times chosen.
        const yStep = Math.max(1, niceStep(yMax));
        const xStart = Math.floor(xMin / xStep) * xStep;
        const xEnd = Math.ceil(xMax / xStep) * xStep;
        const yEnd = Math.ceil(yMax / yStep) * yStep;
        const x = (v: number) => left + ((v - xStart) / (xEnd - xStart)) * (ChartWidth - left - right);
        const y = (v: number) => ChartHeight - bottom - (v / yEnd) * (ChartHeight - top - bottom);
        const root = svg('svg', { viewBox: `0 0 ${ChartWidth} ${ChartHeight}`, role: 'img', 'aria-label': title, class: 'chart',
            'font-family': 'Arial, "Liberation Sans", sans-serif' });
        root.append(svg('rect', { x: 0, y: 0, width: ChartWidth, height: ChartHeight, fill: '#fff' }),
            svg('text', { x: ChartWidth / 2, y: 16, 'text-anchor': 'middle', 'font-weight': 'bold', 'font-size': 13 }, title));
        const axes = svg('g', { 'font-size': 10 });
        const separator = this.separator();
        for (let v = 0; v <= yEnd + yStep / 2; v += yStep)
            axes.append(svg('line', { x1: left, y1: y(v), x2: ChartWidth - right, y2: y(v), stroke: '#ddd' }),
                svg('text', { x: left - 4, y: y(v), 'text-anchor': 'end', 'dominant-baseline': 'central' }, String(Math.round(v))));
        for (let v = xStart; v <= xEnd + xStep / 2; v += xStep)
            axes.append(svg('text', { x: x(v), y: y(0) + 14, 'text-anchor': 'middle' }, v.toFixed(xDecimals).replace('.', separator)));
        axes.append(svg('line', { x1: left, y1: y(0), x2: ChartWidth - right, y2: y(0), stroke: '#333' }),
            svg('line', { x1: left, y1: y(0), x2: left, y2: top, stroke: '#333' }),
            svg('text', { x: (left + ChartWidth - right) / 2, y: ChartHeight - 20, 'text-anchor': 'middle', 'font-weight': 'bold' }, xTitle),
            svg('text', { x: 12, y: (top + ChartHeight - bottom) / 2, 'text-anchor': 'middle', 'font-weight': 'bold',
                transform: `rotate(-90 12 ${(top + ChartHeight - bottom) / 2})` }, yTitle));
        const plot = svg('g', {});
        draw(plot, x, y);
        root.append(axes, plot);
        return root;
    }

    private legend(root: SVGSVGElement, entries: [string, string, string][]): void {
        let at = 60;
        const g = svg('g', { 'font-size': 10 });
        for (const [text, colour, dash] of entries) {
            g.append(svg('line', { x1: at, y1: ChartHeight - 6, x2: at + 16, y2: ChartHeight - 6, stroke: colour, 'stroke-width': 3, 'stroke-dasharray': dash }),
                svg('text', { x: at + 20, y: ChartHeight - 6, 'dominant-baseline': 'central' }, text));
            at += 28 + text.length * 5.5;
        }
        root.append(g);
    }

    private foragers(rows: ClassRow[]): [Marked, ClassRow][] {
        return MarkedForagers.flatMap((name) => {
            const row = rows.find((r) => r.forager && r.statusWord === name);
            return row ? [[name, row] as [Marked, ClassRow]] : [];
        });
    }

    /** What a run or route counts by on a field judged so: its net gain, or its ratio. */
    private runValue(row: { reward: number; cost: number }, netGain: boolean): number {
        return this.core.runValue(netGain ? this.core.netGainCurrency : this.core.ratioCurrency, row.reward, row.cost);
    }

    /** A net gain as a whole number, a ratio with its decimals. */
    private valueText(value: number, netGain: boolean): string {
        return this.core.runValueText(netGain ? this.core.netGainCurrency : this.core.ratioCurrency, value, this.separator());
    }

    /** Whether a field is judged by net gain (reward - cost) rather than by reward/cost. */
    private judgedByNetGain(fieldCode: string): boolean {
        return fieldCode !== '' && this.core.decodeFieldCode(fieldCode).rules.currency === this.core.netGainCurrency;
    }
    /**
     * The class's visits per stay, one row a field of patches (the first at the bottom), with
     * the best route's and the marginal value theorem's marked; fields without patches are left out.
     */
    staysChart(title: string, fields: { name: string; fieldCode: string; rows: ClassRow[]; best: number[] | null }[]): SVGSVGElement {
        const shown = fields.filter((f) => f.fieldCode !== '' && this.core.decodeFieldCode(f.fieldCode).rules.layout !== 0).map((f) => {
            const runs = f.rows.filter((row) => row.field === f.fieldCode && row.statusWord === 'ok' && row.flowers !== undefined);
            return {
                name: f.name,
                runs: runs.map((row) => this.core.visitsPerStay(f.fieldCode, row.flowers ?? [])),
                best: f.best !== null ? this.core.visitsPerStay(f.fieldCode, f.best) : null,
                mvt: this.core.mvtPrediction(f.fieldCode).visitsPerStay,
            };
        });
        const high = Math.max(1, ...shown.flatMap((f) => [...f.runs, f.best ?? 0, f.mvt])) * 1.1;
        const rows = Math.max(1, shown.length);
        const root = this.chart(title, t('ClassResults', 'visits per stay'), '', high, rows, (plot, x, y) => {
            shown.forEach((field, r) => {
                const at = r + 0.5;
                plot.append(svg('text', { x: x(0) + 4, y: y(r + 1) + 12, 'font-size': 11, 'font-weight': 'bold' }, field.name));
                const stacked = new Map<number, number>();
                for (const v of field.runs) {
                    const bin = Math.round(v * 20);
                    const height = stacked.get(bin) ?? 0;
                    stacked.set(bin, height + 1);
                    plot.append(svg('circle', { class: 'stay-run', cx: x(v), cy: y(at + 0.06 * height), r: 5, fill: Colours.student, 'data-value': v }));
                }
                if (field.best !== null) {
                    const cx = x(field.best);
                    const cy = y(at - 0.15);
                    plot.append(svg('polygon', { class: 'stay-best', points: `${cx},${cy - 7} ${cx - 7},${cy + 6} ${cx + 7},${cy + 6}`, fill: Colours.best, 'data-value': field.best }));
                }
                if (field.mvt > 0)
                    plot.append(svg('rect', { class: 'stay-mvt', x: x(field.mvt) - 6, y: y(at - 0.15) - 6, width: 12, height: 12, fill: '#000', 'data-value': field.mvt }));
            });
        }, 1);
        this.legend(root, [[t('ClassResults', "the class's runs"), Colours.student, ''], [t('ClassResults', 'best route'), Colours.best, ''],
            [t('ClassResults', 'marginal value theorem'), '#000', '']]);
        return root;
    }
}
