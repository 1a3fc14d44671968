// SPDX-License-Identifier: GPL-3.0-or-later
// The run report: the run beside the rule foragers and the best route of its meadow, as a
// map, gain curves, each visit's ratio and a table, with the result code and Copy. The best
// route is solved in a Web Worker, so the flight never waits for it.
import type { BestRoute, FieldLayout, FlittaCore, Route, RouteStep, StayCurve } from './core';
import { el, PageWindow } from './dialogs';
import { t } from './i18n';
import { copyText } from './logbox';
import type { Picture } from './raster';
import { OpenReportKey, Settings } from './settings';
import { SolverClient } from './solverclient';
import { pictureCanvas } from './windows';

export const Foragers = ['student', 'best', 'nearest', 'greedy', 'richest'] as const;

/** A forager as the Show boxes and the legend name it. */
function foragerName(forager: (typeof Foragers)[number]): string {
    switch (forager) {
    case 'student':
        return t('Report', 'student');
    case 'best':
        return t('Report', 'best');
    case 'nearest':
        return t('Report', 'nearest');
    case 'greedy':
        return t('Report', 'greedy');
    case 'richest':
        return t('Report', 'richest');
    }
}
export type Forager = typeof Foragers[number];
export const Colours: Record<Forager, string> = {
    student: '#1f3fc8', best: '#d01010', nearest: '#e07000', greedy: '#8020b0', richest: '#006060',
};
const Dashes: Record<Forager, string> = {
    student: '', best: '8 4', nearest: '2 4', greedy: '8 4 2 4', richest: '8 4 2 4 2 4',
};
// The meadow's own visits per run.
const OwnVisits = 0;
const SolverSeconds = 2;
const ReportLeft = 300;
// The narrowest view with room for the report beside the log (page.css).
const WideView = 1204;
const SvgNs = 'http://www.w3.org/2000/svg';

export function svg<K extends keyof SVGElementTagNameMap>(tag: K, attributes: Record<string, string | number> = {}, text?: string): SVGElementTagNameMap[K] {
    const element = document.createElementNS(SvgNs, tag);
    for (const [name, value] of Object.entries(attributes))
        element.setAttribute(name, String(value));
    if (text !== undefined)
        element.textContent = text;
    return element;
}

/** Paints an SVG element onto a canvas, through an image of its own text. */
export async function drawSvg(c: CanvasRenderingContext2D, element: SVGSVGElement, x: number, y: number, w: number, h: number): Promise<void> {
    const copy = element.cloneNode(true) as SVGSVGElement;
    copy.setAttribute('width', String(w));
    copy.setAttribute('height', String(h));
    const url = URL.createObjectURL(new Blob([new XMLSerializer().serializeToString(copy)], { type: 'image/svg+xml' }));
    try {
        const image = new Image();
        image.src = url;
        await image.decode();
        c.drawImage(image, x, y, w, h);
    } catch {
        // A chart that cannot be painted leaves its place empty.
    } finally {
        URL.revokeObjectURL(url);
    }
}

/** A round step for an axis of about five divisions. */
export function niceStep(maximum: number): number {
    const raw = maximum / 5;
    const power = 10 ** Math.floor(Math.log10(raw));
    for (const m of [1, 2, 2.5, 5, 10]) {
        if (m * power >= raw)
            return m * power;
    }
    return 10 * power;
}

export class ReportWindow extends PageWindow {
    private readonly solver = new SolverClient();
    private field: string | null = null;
    private layout: FieldLayout | null = null;
    private student: number[] = [];
    private rules: Route[] = [];
    /** the meadow's runs are judged by reward - cost: no share of the best ratio */
    private currency = 0;
    private best: BestRoute | null = null;
    private readonly shown = new Set<Forager>(Foragers);
    private readonly mapHolder = el('div', { class: 'report-map' });
    private readonly mapRoutes = svg('svg', { viewBox: '0 0 500 500', class: 'report-routes', role: 'img', 'aria-label': t('Report', 'Map of the routes') });
    private readonly gain = el('figure', { class: 'report-chart' });
    private readonly visits = el('figure', { class: 'report-chart' });
    private readonly table = el('table', { id: 'ReportTable', class: 'report-table' });
    /** a meadow of patches only: the stays chart and table */
    private readonly stays = el('figure', { id: 'StayChart', class: 'report-chart report-stays' });
    private readonly stayTable = el('table', { id: 'StayTable', class: 'report-table' });
    private readonly staysBlock = el('div', { id: 'Stays', class: 'report-stays-block', hidden: '' }, this.stays, this.stayTable);
    private patches = false;
    private readonly proof = el('p', { id: 'ProofLabel', role: 'status' });
    // On a gamble field: which gambles paid and the chance the route had to meet the need.
    private readonly gambleLines = el('p', { id: 'GambleLabel', class: 'report-gamble', hidden: '' });
    private readonly resultCode = el('input', { id: 'ResultCode', type: 'text', readonly: '', 'aria-label': t('Report', 'Result code') });
    private readonly copyCode = el('button', { id: 'CopyResultCode', type: 'button' }, t('Report', 'Copy Code'));
    private readonly copyNote = el('p', { id: 'CopyCodeNote', class: 'report-note' });
    private readonly openAtEnd = el('input', { id: 'OpenAtRunEnd', type: 'checkbox' });

    constructor(private readonly core: FlittaCore, settings: Settings,
                private readonly separator: () => string, private readonly playerName: () => string = () => '') {
        super('ReportForm', t('Report', 'Flitta - Run Report'));
        this.root.classList.add('report');
        const show = el('div', { class: 'report-row', role: 'group', 'aria-label': t('Report', 'Show') }, el('span', {}, t('Report', 'Show:')));
        for (const forager of Foragers) {
            const box = el('input', { id: `Show_${forager}`, type: 'checkbox' });
            box.checked = true;
            box.addEventListener('change', () => {
                if (box.checked)
                    this.shown.add(forager);
                else
                    this.shown.delete(forager);
                this.refresh();
            });
            const swatch = el('span', { class: 'swatch', style: `border-top: 3px ${Dashes[forager] ? 'dashed' : 'solid'} ${Colours[forager]}` });
            show.append(el('label', { for: box.id }, box, swatch, foragerName(forager)));
        }
        this.openAtEnd.checked = settings.readBool(OpenReportKey, true);
        this.openAtEnd.addEventListener('change', () => {
            try {
                settings.writeBool(OpenReportKey, this.openAtEnd.checked);
            } catch {
                // kept for this visit only
            }
        });
        show.append(el('label', { for: 'OpenAtRunEnd' }, this.openAtEnd, t('Report', 'Open at the end of each run')));
        const copyTable = el('button', { id: 'CopyTable', type: 'button' }, t('Report', 'Copy'));
        copyTable.addEventListener('click', () => void copyText(this.tableText()));
        this.copyCode.addEventListener('click', () => {
            if (this.resultCode.value !== '')
                void copyText(this.codeToHandIn());
        });
        const savePng = el('button', { id: 'SavePng', type: 'button' }, t('Report', 'Save as PNG...'));
        savePng.addEventListener('click', () => void this.savePng());
        const exportRow = el('div', { class: 'report-row' }, el('label', { for: 'ResultCode' }, t('Report', 'Result code:')),
            this.resultCode, this.copyCode, savePng, copyTable);
        this.mapHolder.append(this.mapRoutes);
        const charts = el('div', { class: 'report-charts' }, this.gain, this.visits);
        const picture = el('div', { class: 'report-picture' }, this.mapHolder, charts);
        const proofRow = el('div', { class: 'report-row' }, this.proof);
        this.body.append(picture, this.table, proofRow, this.staysBlock, this.gambleLines, show, exportRow, this.copyNote);
        this.nameChanged();
        this.root.addEventListener('keydown', (event) => {
            if ((event.ctrlKey || event.metaKey) && event.key.toLowerCase() === 'c' && !window.getSelection()?.toString()) {
                event.preventDefault();
                void copyText(this.tableText());
            }
        });
    }

    /** Right after a Reset: the meadow, its picture, the rule foragers; the best route is asked for. */
    runStarted(field: string, layout: FieldLayout, picture: Picture): void {
        this.field = field;
        const rules = this.core.decodeFieldCode(field).rules;
        this.currency = rules.currency;
        this.patches = rules.layout !== 0;
        this.layout = layout;
        this.student = [];
        this.best = null;
        this.rules = (['nearest', 'greedy', 'richest'] as const).map((rule) => this.core.ruleForager(field, rule, OwnVisits));
        this.mapHolder.querySelector('canvas')?.remove();
        const canvas = pictureCanvas(picture, t('Report', 'The meadow at the start of the run'));
        canvas.setAttribute('aria-hidden', 'true');
        this.mapHolder.prepend(canvas);
        this.solver.solve(field, OwnVisits, SolverSeconds, (best) => {
            if (this.field === field) {
                this.best = best;
                this.refresh();
            }
        });
        this.refresh();
    }

    // Beside the log and the buttons, so Reset and Exit stay in reach while it is open.
    // A view too narrow for that takes the report across its width.
    protected override firstPlace(rect: DOMRect): { left: number; top: number } {
        if (window.innerWidth >= WideView)
            return { left: ReportLeft, top: Math.max(0, Math.min(24, window.innerHeight - rect.height)) };
        return { left: Math.max(0, (window.innerWidth - rect.width) / 2), top: Math.max(0, Math.min(24, window.innerHeight - rect.height)) };
    }

    visitBooked(route: number[], runEnded: boolean, openAtEnd: boolean): void {
        this.student = route;
        this.refresh();
        if (runEnded && openAtEnd && this.openAtEnd.checked) {
            // The main window keeps the focus, so Enter still starts the next run from Reset.
            const focus = document.activeElement as HTMLElement | null;
            this.open();
            focus?.focus();
        }
    }

    open(): void {
        this.showOrRaise();
        // Hidden, the window only noted what changed; shown, it draws it all.
        this.refresh();
    }

    /** What Copy Code copies: "Name: CODE", the form Class Results reads, once the page knows a name. */
    codeToHandIn(): string {
        const name = this.playerName().trim();
        return name === '' ? this.resultCode.value : `${name}: ${this.resultCode.value}`;
    }

    /** The line under Copy Code says what it copies. */
    nameChanged(): void {
        const name = this.playerName().trim();
        this.copyNote.textContent = name === ''
            ? t('Report', 'Copy Code copies the code alone: Save Run asks for your name, which Class Results then shows.')
            : t('Report', 'Copy Code copies "%1: " before the code, so Class Results shows your name.').replace('%1', () => name);
    }

    /** What Copy puts on the clipboard: the field, the table and the proof line, CR LF. */
    tableText(): string {
        if (this.field === null)
            return '';
        return this.core.reportTableText(this.field, this.rows(), this.proofLine());
    }

    /** Map, charts and table as one picture, downloaded as flitta-report-CODE.png. */
    async savePng(): Promise<void> {
        if (this.field === null)
            return;
        const code = this.field;
        const chartWidth = 420;
        const chartHeight = 220;
        const caption = 18;
        const rows = [this.core.reportTableHeader(), ...this.rows()];
        const rowHeight = 18;
        const width = 500 + 8 + chartWidth;
        const tableTop = Math.max(500, 2 * (caption + chartHeight) + 8) + 12;
        // A meadow of patches adds its stays below: the chart, and the table of stays beside it.
        const staysTop = tableTop + (rows.length + 1) * rowHeight + 16;
        const staysChart = this.staysBlock.hidden ? null : this.stays.querySelector('svg');
        const staysWidth = 500;
        const staysHeight = 204;
        const height = staysChart === null ? tableTop + (rows.length + 1) * rowHeight + 8 : staysTop + caption + staysHeight + 8;
        const canvas = el('canvas', { width: String(width), height: String(height) });
        const c = canvas.getContext('2d');
        if (c === null)
            return;
        c.fillStyle = '#ffffff';
        c.fillRect(0, 0, canvas.width, canvas.height);
        const field = this.mapHolder.querySelector('canvas');
        if (field !== null)
            c.drawImage(field, 0, 0, 500, 500);
        await drawSvg(c, this.mapRoutes, 0, 0, 500, 500);
        c.fillStyle = '#000000';
        c.font = 'bold 12px Arial, sans-serif';
        for (const [n, figure] of [this.gain, this.visits].entries()) {
            const top = n * (caption + chartHeight + 8);
            c.fillText(figure.querySelector('figcaption')?.textContent ?? '', 508, top + 13);
            const chart = figure.querySelector('svg');
            if (chart !== null)
                await drawSvg(c, chart, 508, top + caption, chartWidth, chartHeight);
        }
        const columns = [0, 90, 150, 220, 290, 360];
        rows.forEach((row, r) => {
            c.font = `${r <= 1 ? 'bold ' : ''}12px Arial, sans-serif`;
            row.forEach((cell, i) => c.fillText(cell, 4 + columns[i], tableTop + (r + 1) * rowHeight));
        });
        c.font = '12px Arial, sans-serif';
        c.fillText(this.proofLine(), 4, tableTop + (rows.length + 1) * rowHeight);
        if (staysChart !== null && this.field !== null) {
            c.font = 'bold 12px Arial, sans-serif';
            c.fillText(this.stays.querySelector('figcaption')?.textContent ?? '', 4, staysTop + 13);
            await drawSvg(c, staysChart, 0, staysTop + caption, staysWidth, staysHeight);
            const stayRows = [this.core.stayTableHeader(), ...this.core.stayTableRows(this.field, this.student)];
            const stayColumns = [0, 40, 80, 130, 180, 250, 320];
            c.font = '11px Arial, sans-serif';
            stayRows.forEach((row, r) => row.forEach((cell, i) => {
                // The header's longer captions take two lines.
                const words = r === 0 ? cell.split(' ') : [cell];
                const first = words.slice(0, Math.ceil(words.length / 2)).join(' ');
                const second = words.slice(Math.ceil(words.length / 2)).join(' ');
                const y = staysTop + caption + rowHeight + (r === 0 ? 0 : 12 + r * rowHeight);
                c.fillText(first, staysWidth + 8 + stayColumns[i], y);
                if (second !== '')
                    c.fillText(second, staysWidth + 8 + stayColumns[i], y + 12);
            }));
        }
        const blob = await new Promise<Blob | null>((resolve) => canvas.toBlob(resolve, 'image/png'));
        if (blob === null)
            return;
        const url = URL.createObjectURL(blob);
        const link = el('a', { href: url, download: `flitta-report-${code}.png`, hidden: '' });
        document.body.append(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(url), 60_000);
    }

    private flowers(forager: Forager): number[] {
        switch (forager) {
        case 'student':
            return this.student;
        case 'best':
            return this.best?.flowers ?? [];
        case 'nearest':
            return this.rules[0]?.flowers ?? [];
        case 'greedy':
            return this.rules[1]?.flowers ?? [];
        case 'richest':
            return this.rules[2]?.flowers ?? [];
        }
    }

    private steps(flowers: number[]): RouteStep[] {
        return this.field === null || flowers.length === 0 ? [] : this.core.routeSteps(this.field, flowers);
    }

    private ratioText(reward: number, cost: number): string {
        return this.core.ratioText(reward, cost, this.separator());
    }

    private rows(): string[][] {
        // Before the first run there is no meadow, and every route is empty.
        const field = this.field ?? 0;
        return Foragers.map((forager) => this.core.reportTableRow(forager, field,
            forager !== 'best' || this.best !== null ? this.flowers(forager) : null, this.best, this.separator()));
    }

    private proofLine(): string {
        return this.core.proofLine(this.best, this.currency, this.separator());
    }

    private refresh(): void {
        if (!this.visible)
            return;
        this.refreshTable();
        this.refreshGambleLines();
        this.refreshMap();
        this.refreshGain();
        this.refreshVisits();
        this.refreshStays();
        const code = this.field !== null && this.student.length > 0 ? this.core.encodeResultCode(this.field, this.student) : '';
        this.resultCode.value = code;
        this.copyCode.disabled = code === '';
    }

    private refreshGambleLines(): void {
        const lines = this.field === null ? [] : this.core.gambleReportLines(this.field, this.student, this.separator());
        this.gambleLines.textContent = lines.join('\n');
        this.gambleLines.hidden = lines.length === 0;
    }

    private refreshTable(): void {
        this.proof.textContent = this.proofLine();
        this.proof.classList.toggle('working', this.best === null && this.field !== null);
        const head = el('tr', {}, ...this.core.reportTableHeader().map((h) => el('th', { scope: 'col' }, h)));
        const body = this.rows().map((row) => el('tr', { class: `row-${row[0]}` },
            ...row.map((cell, c) => (c === 0
                ? el('th', { scope: 'row', style: `border-left: 6px solid ${Colours[row[0] as Forager]}` }, cell)
                : el('td', {}, cell)))));
        this.table.replaceChildren(el('thead', {}, head), el('tbody', {}, ...body));
    }

    private refreshMap(): void {
        const map = this.mapRoutes;
        map.replaceChildren();
        const layout = this.layout;
        if (layout === null)
            return;
        const centre = (k: number) => [layout.flowers[k - 1].centreX, layout.flowers[k - 1].centreY];
        // The student's route last, so it lies on top of the others.
        for (const forager of ['richest', 'greedy', 'nearest', 'best', 'student'] as Forager[]) {
            const flowers = this.flowers(forager);
            if (!this.shown.has(forager) || flowers.length === 0)
                continue;
            const points = [[layout.beeX, layout.beeY], ...flowers.map(centre)].map((p) => p.join(',')).join(' ');
            map.append(svg('polyline', { points, fill: 'none', stroke: Colours[forager], 'stroke-width': forager === 'student' ? 3 : 2.5,
                'stroke-dasharray': Dashes[forager], 'stroke-linecap': 'round', 'stroke-linejoin': 'round' }));
        }
        map.append(svg('circle', { cx: layout.beeX, cy: layout.beeY, r: 6, fill: 'none', stroke: 'black', 'stroke-width': 1.5 }));
        if (!this.shown.has('student'))
            return;
        let from = [layout.beeX, layout.beeY];
        this.student.forEach((k, i) => {
            const to = centre(k);
            const mx = (from[0] + to[0]) / 2;
            const my = (from[1] + to[1]) / 2;
            map.append(svg('circle', { cx: mx, cy: my, r: 8, fill: 'white', stroke: Colours.student, 'stroke-width': 1.5 }),
                svg('text', { x: mx, y: my, 'text-anchor': 'middle', 'dominant-baseline': 'central', 'font-size': 10, 'font-weight': 'bold' }, String(i + 1)));
            from = to;
        });
    }

    private chart(figure: HTMLElement, title: string, xTitle: string, yTitle: string, maxX: number, maxY: number,
                  draw: (plot: SVGGElement, x: (v: number) => number, y: (v: number) => number) => void,
                  yDecimals = 0, xTicks?: string[]): void {
        const width = 420;
        const height = 220;
        const left = 50;
        const bottom = 36;
        const top = 8;
        const right = 10;
        const stepX = niceStep(maxX);
        const stepY = niceStep(maxY);
        const endX = xTicks ? maxX : Math.ceil(maxX / stepX) * stepX;
        const endY = Math.ceil(maxY / stepY) * stepY;
        const x = (v: number) => left + ((width - left - right) * v) / endX;
        const y = (v: number) => height - bottom - ((height - bottom - top) * v) / endY;
        const root = svg('svg', { viewBox: `0 0 ${width} ${height}`, role: 'img', 'aria-label': title, class: 'chart' });
        const axes = svg('g', { class: 'axes', 'font-size': 10 });
        axes.append(svg('line', { x1: left, y1: y(0), x2: width - right, y2: y(0), stroke: '#333' }),
            svg('line', { x1: left, y1: y(0), x2: left, y2: top, stroke: '#333' }));
        for (let v = 0; v <= endY + 1e-9; v += stepY) {
            axes.append(svg('line', { x1: left, y1: y(v), x2: width - right, y2: y(v), stroke: '#ddd' }),
                svg('text', { x: left - 4, y: y(v), 'text-anchor': 'end', 'dominant-baseline': 'central' }, v.toFixed(yDecimals)));
        }
        if (xTicks) {
            xTicks.forEach((tick, i) => axes.append(svg('text', { x: x(i + 0.5), y: y(0) + 12, 'text-anchor': 'middle' }, tick)));
        } else {
            for (let v = 0; v <= endX + 1e-9; v += stepX)
                axes.append(svg('text', { x: x(v), y: y(0) + 12, 'text-anchor': 'middle' }, String(Math.round(v))));
        }
        axes.append(svg('text', { x: (left + width - right) / 2, y: height - 4, 'text-anchor': 'middle', 'font-weight': 'bold' }, xTitle),
            svg('text', { x: 12, y: (top + height - bottom) / 2, 'text-anchor': 'middle', 'font-weight': 'bold', transform: `rotate(-90 12 ${(top + height - bottom) / 2})` }, yTitle));
        const plot = svg('g', {});
        root.append(axes, plot);
        draw(plot, x, y);
        figure.replaceChildren(el('figcaption', {}, title), root);
    }

    private refreshGain(): void {
        const curves = Foragers.filter((f) => this.shown.has(f)).map((forager) => ({ forager, steps: this.steps(this.flowers(forager)) }));
        let maxCost = 1;
        let maxReward = 1;
        for (const { steps } of curves) {
            for (const s of steps) {
                maxCost = Math.max(maxCost, s.totalCost);
                maxReward = Math.max(maxReward, s.totalReward);
            }
        }
        maxCost *= 1.1;
        maxReward *= 1.1;
        const legend = el('p', { class: 'chart-legend' });
        this.chart(this.gain, t('Report', 'Gain: reward against cost, visit by visit'), t('Report', 'total cost'), t('Report', 'total reward'), maxCost, maxReward, (plot, x, y) => {
            const best = this.best;
            if (best !== null && best.cost > 0) {
                // The ray of the best ratio: a route's height below it shows what it lost so far.
                const ratio = best.reward / best.cost;
                const end = Math.min(maxCost, maxReward / ratio);
                plot.append(svg('line', { class: 'best-ray', x1: x(0), y1: y(0), x2: x(end), y2: y(end * ratio), stroke: '#666', 'stroke-width': 1.5, 'stroke-dasharray': '6 4' }));
                legend.append(el('span', { class: 'legend-entry' }, el('span', { class: 'swatch', style: 'border-top: 2px dashed #666' }), t('Report', 'best ratio')));
            }
            for (const { forager, steps } of curves) {
                if (steps.length === 0)
                    continue;
                const points = [[0, 0], ...steps.map((s) => [s.totalCost, s.totalReward])];
                plot.append(svg('polyline', { class: `curve-${forager}`, points: points.map(([c, r]) => `${x(c)},${y(r)}`).join(' '), fill: 'none',
                    stroke: Colours[forager], 'stroke-width': 2, 'stroke-dasharray': Dashes[forager] }));
                for (const [c, r] of points)
                    plot.append(svg('circle', { cx: x(c), cy: y(r), r: 2, fill: Colours[forager] }));
                legend.append(el('span', { class: 'legend-entry' }, el('span', { class: 'swatch', style: `border-top: 2px ${Dashes[forager] ? 'dashed' : 'solid'} ${Colours[forager]}` }), foragerName(forager)));
            }
        });
        this.gain.append(legend);
    }

    private refreshVisits(): void {
        const steps = this.steps(this.student);
        const ratios = steps.map((s) => s.reward / s.cost);
        const last = steps[steps.length - 1];
        const overall = last ? last.totalReward / last.totalCost : 0;
        const highest = Math.max(0, overall, ...ratios);
        const ticks = steps.map((_, i) => String(i + 1));
        this.chart(this.visits, t('Report', "Your visits: each visit's ratio (bars), the run's ratio (dashed)"), t('Report', 'visit'), t('Report', 'ratio'),
            Math.max(steps.length, 1), highest > 0 ? highest * 1.1 : 1, (plot, x, y) => {
                ratios.forEach((ratio, i) => {
                    plot.append(svg('rect', { class: 'visit-bar', x: x(i + 0.15), y: y(ratio), width: x(0.7) - x(0), height: y(0) - y(ratio), fill: Colours.student },
                    ));
                    plot.lastElementChild?.append(svg('title', {}, t('Report', 'visit %1: %2').replace('%1', () => String(i + 1)).replace('%2', () => this.ratioText(steps[i].reward, steps[i].cost))));
                });
                if (steps.length > 0)
                    plot.append(svg('line', { class: 'run-ratio', x1: x(0), y1: y(overall), x2: x(steps.length), y2: y(overall), stroke: 'black', 'stroke-width': 2, 'stroke-dasharray': '6 4' }));
            }, 3, ticks);
    }
    private stayCurves(flowers: number[]): StayCurve[] {
        return this.field === null || flowers.length === 0 ? [] : this.core.stayCurvesOf(this.field, flowers);
    }

    /** Each stay's gain within its patch against its cost from minus the travel into it, the theorem's tangent, and the table of the player's stays. */
    private refreshStays(): void {
        this.staysBlock.hidden = !this.patches || this.field === null;
        if (this.staysBlock.hidden || this.field === null)
            return;
        const student = this.stayCurves(this.student);
        const best = this.stayCurves(this.best?.flowers ?? []);
        // Staying on is drawn one visit past the later of the bee's leaving and the theorem's.
        const drawn = (curve: StayCurve) => curve.points.slice(0, Math.max(curve.touch, curve.visits) + 2);
        let lowX = 0;
        let highX = 1;
        let highY = 1;
        for (const curve of [...student, ...best]) {
            for (const p of drawn(curve)) {
                lowX = Math.min(lowX, p.cost);
                highX = Math.max(highX, p.cost);
                highY = Math.max(highY, p.reward);
            }
        }
        lowX *= 1.05;
        highX *= 1.15;
        highY *= 1.1;
        const width = 640;
        const height = 260;
        const left = 50;
        const bottom = 36;
        const top = 8;
        const right = 10;
        const stepX = niceStep(highX - lowX);
        const stepY = niceStep(highY);
        const startX = Math.floor(lowX / stepX) * stepX;
        const endX = Math.ceil(highX / stepX) * stepX;
        const endY = Math.ceil(highY / stepY) * stepY;
        const x = (v: number) => left + ((width - left - right) * (v - startX)) / (endX - startX);
        const y = (v: number) => height - bottom - ((height - bottom - top) * v) / endY;
        const title = t('Report', 'Stays: the gain within each patch against its cost, from the travel into it');
        const root = svg('svg', { viewBox: `0 0 ${width} ${height}`, role: 'img', 'aria-label': title, class: 'chart' });
        const axes = svg('g', { class: 'axes', 'font-size': 10 });
        axes.append(svg('line', { x1: x(startX), y1: y(0), x2: x(endX), y2: y(0), stroke: '#333' }),
            svg('line', { x1: x(0), y1: y(0), x2: x(0), y2: top, stroke: '#333' }));
        for (let v = 0; v <= endY + 1e-9; v += stepY) {
            axes.append(svg('line', { x1: x(startX), y1: y(v), x2: x(endX), y2: y(v), stroke: '#ddd' }),
                svg('text', { x: left - 4, y: y(v), 'text-anchor': 'end', 'dominant-baseline': 'central' }, String(Math.round(v))));
        }
        for (let v = startX; v <= endX + 1e-9; v += stepX)
            axes.append(svg('text', { x: x(v), y: y(0) + 12, 'text-anchor': 'middle' }, String(Math.round(v))));
        const middle = (top + height - bottom) / 2;
        axes.append(svg('text', { x: (left + width - right) / 2, y: height - 4, 'text-anchor': 'middle', 'font-weight': 'bold' },
            t('Report', 'cost in the patch (travel to the left of 0)')),
        svg('text', { x: 12, y: middle, 'text-anchor': 'middle', 'font-weight': 'bold', transform: `rotate(-90 12 ${middle})` },
            t('Report', 'reward in the patch')));
        const plot = svg('g', {});
        const line = (points: { cost: number; reward: number }[], attributes: Record<string, string | number>) =>
            plot.append(svg('polyline', { points: points.map((p) => `${x(p.cost)},${y(p.reward)}`).join(' '), fill: 'none', ...attributes }));
        const mark = (cls: string, p: { cost: number; reward: number }, shape: 'circle' | 'square' | 'triangle', colour: string) => {
            const cx = x(p.cost);
            const cy = y(p.reward);
            if (shape === 'circle')
                plot.append(svg('circle', { class: cls, cx, cy, r: 4.5, fill: colour, 'data-cost': p.cost, 'data-reward': p.reward }));
            else if (shape === 'square')
                plot.append(svg('rect', { class: cls, x: cx - 4, y: cy - 4, width: 8, height: 8, fill: colour, 'data-cost': p.cost, 'data-reward': p.reward }));
            else
                plot.append(svg('polygon', { class: cls, points: `${cx},${cy - 5} ${cx - 5},${cy + 4} ${cx + 5},${cy + 4}`, fill: colour, 'data-cost': p.cost, 'data-reward': p.reward }));
        };
        for (const curve of best)
            line(curve.points.slice(0, curve.visits + 1), { class: 'stay-best', stroke: Colours.best, 'stroke-width': 1.5, 'stroke-dasharray': Dashes.best });
        for (const curve of student) {
            const on = drawn(curve).slice(curve.visits);
            if (on.length > 1)
                line(on, { class: 'stay-on', stroke: Colours.student, 'stroke-width': 1, 'stroke-dasharray': '2 3' });
            line(curve.points.slice(0, curve.visits + 1), { class: 'stay-student', stroke: Colours.student, 'stroke-width': 2 });
            const from = curve.points[0];
            const touch = curve.points[curve.touch];
            const end = touch.cost + (touch.cost - from.cost) * 0.15;
            plot.append(svg('line', { class: 'stay-tangent', x1: x(from.cost), y1: y(0), x2: x(end), y2: y(curve.slope * (end - from.cost)),
                stroke: '#555', 'stroke-width': 1.5, 'stroke-dasharray': '6 4' }));
        }
        for (const curve of student) {
            if (curve.left)
                mark('stay-left', curve.points[curve.visits], 'circle', Colours.student);
            mark('stay-touch', curve.points[curve.touch], 'square', '#000');
        }
        for (const curve of best) {
            if (curve.left)
                mark('stay-best-left', curve.points[curve.visits], 'triangle', Colours.best);
        }
        root.append(axes, plot);
        const entry = (swatch: string, text: string) => el('span', { class: 'legend-entry' }, el('span', { class: 'swatch', style: swatch }), text);
        const legend = el('p', { class: 'chart-legend' },
            entry(`border-top: 2px solid ${Colours.student}`, t('Report', 'your stays')),
            entry(`border-top: 1px dotted ${Colours.student}`, t('Report', 'staying on')),
            entry('border-top: 2px dashed #555', t('Report', "the theorem's tangent")),
            entry('border: 4px solid #000; width: 0', t('Report', 'the theorem leaves')),
            entry(`border: 4px solid ${Colours.student}; border-radius: 4px; width: 0`, t('Report', 'you left')),
            entry(`border-top: 2px dashed ${Colours.best}`, t('Report', "the best route's stays")),
            entry(`border-bottom: 8px solid ${Colours.best}; border-left: 5px solid transparent; border-right: 5px solid transparent; width: 0`,
                t('Report', 'the best route left')));
        this.stays.replaceChildren(el('figcaption', {}, title), root, legend);
        const head = el('tr', {}, ...this.core.stayTableHeader().map((h) => el('th', { scope: 'col' }, h)));
        const rows = this.core.stayTableRows(this.field, this.student).map((row) => el('tr', {}, ...row.map((cell) => el('td', {}, cell))));
        this.stayTable.replaceChildren(el('thead', {}, head), el('tbody', {}, ...rows));
    }
}
