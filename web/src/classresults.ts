// SPDX-License-Identifier: GPL-3.0-or-later
// The Class Results view: run files (picked, or dropped, a folder too) and pasted result codes
// read and recomputed by the core in a worker; per field the runs ranked with the rule
// foragers and the best route, three charts, and what was not counted with its reason. The
// files stay in the browser: nothing is sent anywhere.
import type { ClassField, ClassRow, ComparedCondition, FlittaCore, MeasureSummary, Species } from '../core/flittacore';
import { ClassClient, type ClassItem, type ClassSnapshot } from './classclient';
import { el, PageWindow } from './dialogs';
import { copyText } from './logbox';
import { PredictClient } from './predictclient';
import { Colours, drawSvg, niceStep, svg } from './report';

const Caption = 'Flitta - Class Results';
const SolverSeconds = 2;
const RatioDecimals = 4;
const ChartWidth = 640;
const ChartHeight = 360;
const DuplicateReason = 'The same player, field and route as a run before it.';
const IdleText = 'Add run files, a folder or result codes; files may also be dropped here.';
// Six colours told apart also by most colour-blind eyes (Okabe and Ito's palette).
const SpeciesColours = ['#e69f00', '#56b4e9', '#009e73', '#cc79a7', '#0072b2', '#d55e00'];
const MarkedForagers = ['best', 'nearest', 'greedy', 'richest'] as const;
type Marked = typeof MarkedForagers[number];
const Dashes: Record<Marked, string> = { best: '', nearest: '6 4', greedy: '6 4', richest: '6 4' };
const Pages = [['Table', 'Table'], ['Ratios', 'Ratios'], ['Cost', 'Reward and cost'], ['Species', 'Species'], ['Compare', 'Compare']] as const;
type PageName = typeof Pages[number][0];

interface Column {
    caption: string;
    text: (row: ClassRow) => string;
    /** the value the column sorts by; rows without one sort last */
    value: (row: ClassRow) => number | string | null;
}

type ChartPage = Exclude<PageName, 'Table' | 'Compare'>;
const PredictSeconds = 2;

function isChart(page: PageName): page is ChartPage {
    return page !== 'Table' && page !== 'Compare';
}

/** A field as the compare choosers name it: its code, and its experiment's name if any. */
function fieldTitle(field: ClassField): string {
    return field.name === '' ? field.fieldCode : `${field.fieldCode} - ${field.name}`;
}

function counted(count: number, one: string, many: string): string {
    return `${count} ${count === 1 ? one : many}`;
}

function download(fileName: string, blob: Blob): void {
    const url = URL.createObjectURL(blob);
    const link = el('a', { href: url, download: fileName, hidden: '' });
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60_000);
}

/** The files of a dropped folder, one level deep, by name as a folder's listing comes. */
async function folderFiles(entry: FileSystemDirectoryEntry): Promise<File[]> {
    const reader = entry.createReader();
    const entries: FileSystemEntry[] = [];
    for (;;) {
        const batch = await new Promise<FileSystemEntry[]>((resolve, reject) => reader.readEntries(resolve, reject));
        if (batch.length === 0)
            break;
        entries.push(...batch);
    }
    const files = await Promise.all(entries.filter((e) => e.isFile)
        .map((e) => new Promise<File>((resolve, reject) => (e as FileSystemFileEntry).file(resolve, reject))));
    return files.sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0));
}

export class ClassResultsWindow extends PageWindow {
    private readonly client: ClassClient;
    private readonly species: Species[];
    private snapshot: ClassSnapshot = { working: false, rows: [], fields: [], measures: {}, table: '', runs: 0 };
    private nextId = 0;
    private pastes = 0;
    private stopped = false;
    // Batches of files being taken into the page, before the worker has them.
    private reading = 0;
    private progressText = '';
    private sortColumn = 6;
    private sortAscending = true;
    private page: PageName = 'Table';
    private readonly fileInput = el('input', { type: 'file', multiple: '', hidden: '', id: 'ClassFiles' });
    private readonly folderInput = el('input', { type: 'file', multiple: '', hidden: '', id: 'ClassFolder', webkitdirectory: '' });
    private readonly codes = el('textarea', { id: 'ClassCodes', rows: '3', 'aria-label': 'Result codes, one per line',
        placeholder: 'Paste result codes here, one per line', spellcheck: 'false' });
    private readonly chooser = el('select', { id: 'FieldChooser', 'aria-label': 'Field' });
    private readonly status = el('p', { id: 'ClassStatus', role: 'status', 'aria-live': 'polite' });
    private readonly message = el('p', { id: 'ClassMessage', role: 'alert', class: 'code-message' });
    private readonly stop = el('button', { id: 'ClassStop', type: 'button' }, 'Stop');
    private readonly runTable = el('table', { id: 'ClassTable', class: 'report-table class-table', 'aria-label': 'Runs of the field' });
    private readonly charts: Record<ChartPage, HTMLElement> = {
        Ratios: el('figure', { class: 'report-chart', id: 'RatioChart' }),
        Cost: el('figure', { class: 'report-chart', id: 'CostChart' }),
        Species: el('figure', { class: 'report-chart', id: 'SpeciesChart' }),
    };
    // The Compare page: two fields side by side, with the prediction of each.
    private readonly firstChooser = el('select', { id: 'FirstFieldChooser' });
    private readonly secondChooser = el('select', { id: 'SecondFieldChooser' });
    private readonly compareTable = el('table', { id: 'CompareTable', class: 'report-table', 'aria-label': 'The two fields\' measures side by side' });
    private readonly predictStatus = el('p', { id: 'ComparePredictStatus', role: 'status' });
    private readonly predictStop = el('button', { id: 'ComparePredictStop', type: 'button', disabled: '' }, 'Stop Prediction');
    private readonly copyComparison = el('button', { id: 'CopyComparison', type: 'button', disabled: '' }, 'Copy Comparison');
    private readonly comparePanel = el('div', { class: 'class-compare' });
    private readonly comparePlots = el('div', { id: 'ComparePlots', class: 'compare-plots' });
    private readonly predictions = new Map<string, MeasureSummary>();
    private readonly predictor = new PredictClient();
    private predictStopped = false;
    private comparedTwo = false;
    private comparisonText = '';
    private readonly tabs = new Map<PageName, HTMLButtonElement>();
    private readonly panels = new Map<PageName, HTMLElement>();
    private readonly problems = el('table', { id: 'NotCounted', class: 'report-table class-problems', 'aria-label': 'Runs not counted, with their reason' });
    private readonly exportTable = el('button', { id: 'ExportTable', type: 'button' }, 'Export Table...');
    private readonly exportChart = el('button', { id: 'ExportChart', type: 'button' }, 'Export Chart...');

    constructor(private readonly core: FlittaCore, private readonly separator: () => string) {
        super('ClassResultsForm', Caption);
        this.root.classList.add('report', 'class-results');
        this.species = core.species();
        this.client = new ClassClient({
            progress: (text) => {
                this.progressText = text;
                this.updateCommands();
            },
            results: (snapshot) => {
                this.snapshot = snapshot;
                this.showResults();
            },
            failed: (message) => {
                this.message.textContent = `The work stopped: ${message}.`;
                this.updateCommands();
            },
        }, separator, SolverSeconds);

        const addFiles = el('button', { id: 'AddFiles', type: 'button' }, 'Add Files...');
        const addFolder = el('button', { id: 'AddFolder', type: 'button' }, 'Add Folder...');
        const addCodes = el('button', { id: 'AddCodes', type: 'button' }, 'Add Codes');
        addFiles.addEventListener('click', () => this.fileInput.click());
        addFolder.addEventListener('click', () => this.folderInput.click());
        this.fileInput.addEventListener('change', () => {
            void this.addFiles([...(this.fileInput.files ?? [])].map((file) => ({ file, source: file.name })));
            this.fileInput.value = '';
        });
        this.folderInput.addEventListener('change', () => {
            // The folder's own files, not those of folders inside it, by name.
            const files = [...(this.folderInput.files ?? [])]
                .filter((file) => file.webkitRelativePath.split('/').length === 2)
                .sort((a, b) => (a.webkitRelativePath < b.webkitRelativePath ? -1 : 1));
            void this.addFiles(files.map((file) => ({ file, source: file.webkitRelativePath })));
            this.folderInput.value = '';
        });
        addCodes.addEventListener('click', () => {
            this.addCodes(this.codes.value);
            this.codes.value = '';
        });
        this.stop.addEventListener('click', () => {
            if (!this.working)
                return;
            this.stopped = true;
            this.client.stop();
            this.updateCommands();
        });
        this.chooser.addEventListener('change', () => this.showField());
        this.exportTable.addEventListener('click', () => this.exportTableClick());
        this.exportChart.addEventListener('click', () => void this.exportChartClick());

        const addRow = el('div', { class: 'report-row class-add' },
            el('div', { class: 'class-add-buttons' }, addFiles, addFolder),
            el('label', { for: 'ClassCodes' }, 'Result codes:'), this.codes, addCodes, this.fileInput, this.folderInput);
        const fieldRow = el('div', { class: 'report-row' }, el('label', { for: 'FieldChooser' }, 'Field:'), this.chooser,
            this.status, this.stop);
        const messageRow = el('div', { class: 'report-row' }, this.message);
        const tabList = el('div', { role: 'tablist', class: 'class-tabs', 'aria-label': 'Views of the field' });
        for (const [name, caption] of Pages) {
            const tab = el('button', { type: 'button', role: 'tab', id: `ClassTab${name}`, 'aria-controls': `ClassPage${name}` }, caption);
            tab.addEventListener('click', () => this.showPage(name));
            tab.addEventListener('keydown', (event) => {
                const at = Pages.findIndex(([n]) => n === this.page);
                const step = event.key === 'ArrowRight' ? 1 : event.key === 'ArrowLeft' ? -1 : 0;
                if (step !== 0) {
                    event.preventDefault();
                    this.showPage(Pages[(at + step + Pages.length) % Pages.length][0]);
                    this.tabs.get(this.page)?.focus();
                }
            });
            this.tabs.set(name, tab);
            tabList.append(tab);
            const content = name === 'Table' ? this.runTable : name === 'Compare' ? this.comparePanel : this.charts[name];
            const panel = el('div', { role: 'tabpanel', id: `ClassPage${name}`, 'aria-labelledby': tab.id, class: 'class-page' }, content);
            this.panels.set(name, panel);
        }
        for (const chooser of [this.firstChooser, this.secondChooser]) {
            chooser.addEventListener('change', () => {
                this.predictStopped = false;
                this.showComparison();
            });
        }
        this.predictStop.addEventListener('click', () => {
            if (!this.predictor.running)
                return;
            this.predictor.stop();
            this.predictStopped = true;
            this.showComparison();
        });
        this.copyComparison.addEventListener('click', () => void copyText(this.comparisonText));
        this.comparePanel.append(
            el('div', { class: 'report-row' }, el('label', { for: 'FirstFieldChooser' }, 'First field:'), this.firstChooser,
                el('label', { for: 'SecondFieldChooser' }, 'Second field:'), this.secondChooser),
            this.compareTable,
            el('div', { class: 'report-row' }, this.predictStatus, this.predictStop, this.copyComparison),
            this.comparePlots);
        const exportRow = el('div', { class: 'report-row' }, this.exportTable, this.exportChart);
        this.body.append(addRow, fieldRow, messageRow, tabList, ...this.panels.values(),
            el('h3', { class: 'class-heading' }, 'Not counted:'), this.problems, exportRow);

        // While the view is open a drop anywhere on the page is for it: a browser would
        // otherwise open the dropped file in place of the page and lose what was read.
        document.addEventListener('dragover', (event) => {
            if (!this.visible)
                return;
            event.preventDefault();
            if (event.dataTransfer)
                event.dataTransfer.dropEffect = 'copy';
        });
        document.addEventListener('drop', (event) => {
            if (!this.visible)
                return;
            event.preventDefault();
            void this.dropped(event.dataTransfer);
        });
        this.showPage('Table');
        this.showResults();
    }

    open(): void {
        this.showOrRaise();
    }

    /** The table as the desktop exports it. */
    tableText(): string {
        return this.snapshot.table;
    }

    addCodes(text: string): void {
        if (text.trim() === '')
            return;
        this.stopped = false;
        this.message.textContent = '';
        this.client.add([{ id: ++this.nextId, kind: 'codes', source: `pasted codes ${++this.pastes}`, text }]);
        this.updateCommands();
    }

    private async addFiles(files: { file: File; source: string }[]): Promise<void> {
        if (files.length === 0)
            return;
        const items: ClassItem[] = [];
        ++this.reading;
        this.stopped = false;
        this.message.textContent = '';
        this.updateCommands();
        try {
            for (const { file, source } of files) {
                // Stop while the files are taken in: those taken so far are kept.
                if (this.stopped)
                    break;
                this.progressText = `taking in ${source}`;
                items.push(await this.itemOf(file, source));
            }
        } finally {
            --this.reading;
        }
        this.client.add(items, !this.stopped);
        this.updateCommands();
    }

    private async itemOf(file: File, source: string): Promise<ClassItem> {
        const id = ++this.nextId;
        try {
            // Never more than a run file can be and one byte: the core refuses the rest by size.
            const limit = this.core.runFileSizeLimit;
            const bytes = new Uint8Array(await file.slice(0, limit + 1).arrayBuffer());
            return { id, kind: 'file', source, bytes };
        } catch {
            return { id, kind: 'unreadable', source, reason: 'The file cannot be read.' };
        }
    }

    private async dropped(data: DataTransfer | null): Promise<void> {
        const files: { file: File; source: string }[] = [];
        const unreadable: ClassItem[] = [];
        const entries = [...(data?.items ?? [])].filter((item) => item.kind === 'file');
        for (const item of entries) {
            const entry = item.webkitGetAsEntry?.() ?? null;
            const file = item.getAsFile();
            if (entry?.isDirectory) {
                try {
                    for (const inner of await folderFiles(entry as FileSystemDirectoryEntry))
                        files.push({ file: inner, source: `${entry.name}/${inner.name}` });
                } catch {
                    unreadable.push({ id: ++this.nextId, kind: 'unreadable', source: entry.name, reason: 'The folder cannot be read.' });
                }
            } else if (file !== null) {
                files.push({ file, source: file.name });
            }
        }
        const text = data?.getData('text/plain') ?? '';
        if (files.length === 0 && unreadable.length === 0) {
            if (text.trim() !== '') {
                this.codes.value += (this.codes.value === '' || this.codes.value.endsWith('\n') ? '' : '\n') + text;
                this.codes.focus();
            } else {
                this.message.textContent = 'Nothing that could be read was dropped: drop run files or a folder of them.';
            }
            return;
        }
        if (unreadable.length > 0) {
            this.stopped = false;
            this.client.add(unreadable);
        }
        await this.addFiles(files);
    }

    private showPage(name: PageName): void {
        this.page = name;
        for (const [n, tab] of this.tabs) {
            tab.setAttribute('aria-selected', String(n === name));
            tab.tabIndex = n === name ? 0 : -1;
            this.panels.get(n)!.hidden = n !== name;
        }
        if (name === 'Compare')
            this.showComparison();
        this.updateCommands();
    }

    private refillChooser(chooser: HTMLSelectElement, fallback: number, keep: boolean): void {
        const chosen = keep ? chooser.value : '';
        chooser.replaceChildren(...this.snapshot.fields.map((field) => el('option', { value: field.fieldCode }, fieldTitle(field))));
        if ([...chooser.options].some((option) => option.value === chosen))
            chooser.value = chosen;
        else if (this.snapshot.fields[fallback] !== undefined)
            chooser.value = this.snapshot.fields[fallback].fieldCode;
    }

    private conditionOf(fieldCode: string): ComparedCondition {
        const measures = this.snapshot.measures[fieldCode];
        return { fieldCode, runs: measures?.runs ?? null, best: measures?.best ?? null, prediction: this.predictions.get(fieldCode) ?? null };
    }

    /** The Compare page: the two chosen fields' measures, as the desktop's Compare page has them. */
    private showComparison(): void {
        const fields = this.snapshot.fields;
        const codes = fields.map((field) => field.fieldCode);
        // The compared fields stay as chosen; the first time there are two, the two a
        // comparison starts with.
        const [first, second] = codes.length > 0 ? this.core.defaultConditions(codes) : [0, 0];
        const keep = this.comparedTwo || codes.length < 2;
        this.comparedTwo ||= codes.length >= 2;
        this.refillChooser(this.firstChooser, first, keep);
        this.refillChooser(this.secondChooser, second, keep);
        const compared = this.firstChooser.value !== '' && this.secondChooser.value !== '';
        this.copyComparison.disabled = !compared;
        if (!compared) {
            this.client.compare([]);
            this.comparisonText = '';
            this.compareTable.replaceChildren();
            this.updatePrediction();
            return;
        }
        // The worker measures the compared fields only; new ones come with its next results.
        this.client.compare([this.firstChooser.value, this.secondChooser.value]);
        const conditions = [this.conditionOf(this.firstChooser.value), this.conditionOf(this.secondChooser.value)];
        const comparison = this.core.compareConditions(conditions[0], conditions[1], this.separator());
        this.comparisonText = comparison.text;
        const headers = ['Measure'];
        conditions.forEach((condition, c) => {
            const name = c === 0 ? 'First' : 'Second';
            const prediction = condition.prediction ?? null;
            headers.push(`${name}: class, ${counted(condition.runs?.count ?? 0, 'run', 'runs')}`, `${name}: best route`,
                prediction !== null ? `${name}: predicted, ${counted(prediction.count, 'meadow', 'meadows')}` : `${name}: predicted`);
        });
        headers.push('Second - first: class (pooled SD)', 'Second - first: predicted', 'The class moved');
        const head = el('tr', {}, ...headers.map((h) => el('th', { scope: 'col' }, h)));
        const body = comparison.rows.map((row) => el('tr', {},
            el('th', { scope: 'row', title: row.meaning }, row.measure),
            ...row.conditions.flatMap((side) => [side.runs, side.best, side.predicted]).map((text) => el('td', {}, text)),
            el('td', {}, row.classDifference), el('td', {}, row.predictedDifference), el('td', {}, row.moved)));
        this.compareTable.replaceChildren(el('thead', {}, head), el('tbody', {}, ...body));
        const plotted = [this.plotted(this.firstChooser.value), this.plotted(this.secondChooser.value)];
        // Fields judged alike share their axis, so the two clouds of dots compare by eye.
        const shared = plotted[0].netGain === plotted[1].netGain ? [...plotted[0].values, ...plotted[1].values] : null;
        this.comparePlots.replaceChildren(this.comparePlot(plotted[0], 'First', shared ?? plotted[0].values),
            this.comparePlot(plotted[1], 'Second', shared ?? plotted[1].values));
        this.startPrediction();
        this.updatePrediction();
    }

    /** Predicts the compared fields not predicted yet, while the Compare page is shown. */
    private startPrediction(): void {
        if (this.predictor.running || this.predictStopped || this.page !== 'Compare' || !this.visible)
            return;
        const codes = [...new Set([this.firstChooser.value, this.secondChooser.value])]
            .filter((code) => code !== '' && !this.predictions.has(code));
        if (codes.length === 0)
            return;
        this.predictor.predict(codes, this.core.predictionMeadows, PredictSeconds, {
            progress: (done, total) => {
                this.predictStatus.textContent = `predicting: ${done} of ${total} meadows solved`;
            },
            done: (summaries) => {
                codes.forEach((code, i) => this.predictions.set(code, summaries[i]));
                this.showComparison();
            },
            failed: (message) => {
                this.predictStopped = true;
                this.predictStatus.textContent = `The prediction failed: ${message}`;
                this.predictStop.disabled = true;
            },
        });
        this.predictStatus.textContent = `predicting: 0 of ${codes.length * this.core.predictionMeadows} meadows solved`;
    }

    private updatePrediction(): void {
        this.predictStop.disabled = !this.predictor.running;
        if (this.predictor.running)
            return;
        this.predictStatus.textContent = this.predictStopped ? 'Prediction stopped; choose the fields again to go on.' : '';
    }

    private showResults(): void {
        const chosen = this.chooser.value;
        this.chooser.replaceChildren();
        for (const field of this.snapshot.fields) {
            const runs = this.snapshot.rows.filter((row) => !row.forager && row.statusWord !== 'refused' && row.field === field.fieldCode).length;
            this.chooser.append(el('option', { value: field.fieldCode }, `${field.fieldCode} (${counted(runs, 'run', 'runs')})`));
        }
        if ([...this.chooser.options].some((option) => option.value === chosen))
            this.chooser.value = chosen;

        const head = el('tr', {}, ...['Source', 'Player', 'Status', 'Reason'].map((c) => el('th', { scope: 'col' }, c)));
        const body = el('tbody');
        for (const row of this.snapshot.rows) {
            if (row.forager || row.statusWord === 'ok' || row.statusWord === 'incomplete')
                continue;
            const status = row.statusWord === 'refused' ? 'not read' : row.status;
            const reason = row.statusWord === 'duplicate' && row.reason === '' ? DuplicateReason : row.reason;
            body.append(el('tr', {}, ...[row.source ?? '', row.player, status, reason].map((c) => el('td', {}, c))));
        }
        this.problems.replaceChildren(el('thead', {}, head), body);
        this.showField();
        this.showComparison();
    }

    private currentField(): ClassField | null {
        return this.snapshot.fields.find((field) => field.fieldCode === this.chooser.value) ?? null;
    }

    private columns(): Column[] {
        const separator = this.separator();
        const figures = (row: ClassRow) => row.hasFigures || row.forager;
        const best = (row: ClassRow) => row.hasBest && row.cost > 0 && row.bestReward > 0;
        return [
            { caption: 'Player', text: (r) => (r.forager ? `(${r.statusWord})` : r.player),
                value: (r) => (r.forager ? `(${r.statusWord})` : r.player).toLowerCase() },
            { caption: 'Visits', text: (r) => (figures(r) ? String(r.visits) : ''), value: (r) => (figures(r) ? r.visits : null) },
            { caption: 'Reward', text: (r) => (figures(r) ? String(r.reward) : ''), value: (r) => (figures(r) ? r.reward : null) },
            { caption: 'Cost', text: (r) => (figures(r) ? String(r.cost) : ''), value: (r) => (figures(r) ? r.cost : null) },
            { caption: 'Ratio', text: (r) => (figures(r) && r.cost > 0 ? this.exact(r.reward, r.cost, separator) : ''),
                value: (r) => (figures(r) && r.cost > 0 ? this.runValue(r, false) : null) },
            { caption: '% of best', text: (r) => (best(r) ? this.percent(r, separator) : ''),
                value: (r) => (best(r) ? this.runValue(r, false) / (r.bestReward / r.bestCost) : null) },
            { caption: 'Rank', text: (r) => (r.rank > 0 ? String(r.rank) : ''), value: (r) => (r.rank > 0 ? r.rank : null) },
            { caption: 'Status', text: (r) => r.status, value: (r) => r.status },
        ];
    }

    private exact(n: number, d: number, separator: string): string {
        return this.core.exactDecimalText(n, d, RatioDecimals, separator);
    }

    private percent(row: ClassRow, separator: string): string {
        return this.core.percentOfBestText(row.reward, row.cost, row.bestReward, row.bestCost, separator);
    }

    private fieldRows(): ClassRow[] {
        const field = this.currentField();
        return field === null ? [] : this.snapshot.rows.filter((row) => row.field === field.fieldCode && row.statusWord !== 'refused');
    }

    private showField(): void {
        const columns = this.columns();
        const rows = this.fieldRows();
        const key = columns[this.sortColumn].value;
        const sorted = rows.map((row, i) => ({ row, i })).sort((a, b) => {
            const x = key(a.row);
            const y = key(b.row);
            if (x === null || y === null)
                return x === y ? a.i - b.i : x === null ? 1 : -1;
            const order = x < y ? -1 : x > y ? 1 : 0;
            return (this.sortAscending ? order : -order) || a.i - b.i;
        });
        const head = el('tr', {}, ...columns.map((column, c) => {
            const sort = el('button', { type: 'button', class: 'sort-button' }, column.caption);
            sort.addEventListener('click', () => {
                this.sortAscending = this.sortColumn === c ? !this.sortAscending : true;
                this.sortColumn = c;
                this.showField();
                (this.runTable.querySelectorAll('thead button')[c] as HTMLElement | undefined)?.focus();
            });
            return el('th', { scope: 'col', 'aria-sort': c === this.sortColumn ? (this.sortAscending ? 'ascending' : 'descending') : 'none' }, sort);
        }));
        const body = el('tbody');
        for (const { row } of sorted) {
            const tr = el('tr', row.forager ? { class: 'forager-row' } : {}, ...columns.map((column) => el('td', {}, column.text(row))));
            if (row.forager)
                tr.style.borderLeft = `6px solid ${Colours[row.statusWord as Marked] ?? '#000'}`;
            body.append(tr);
        }
        this.runTable.replaceChildren(el('thead', {}, head), body);
        this.charts.Ratios.replaceChildren(this.ratioChart(rows));
        this.charts.Cost.replaceChildren(this.costChart(rows));
        this.charts.Species.replaceChildren(this.speciesChart(rows));
        this.updateCommands();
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

    /**
     * A compared field's counted runs as dots, by ratio (by net gain on a net-gain field),
     * with its best route marked.
     */
    private plotted(fieldCode: string): { fieldCode: string; netGain: boolean; runs: ClassRow[]; best: ClassRow | undefined; values: number[] } {
        const rows = this.snapshot.rows.filter((row) => row.field === fieldCode && row.statusWord !== 'refused');
        const netGain = this.core.decodeFieldCode(fieldCode).rules.currency === this.core.netGainCurrency;
        const runs = rows.filter((row) => row.statusWord === 'ok');
        const best = rows.find((row) => row.forager && row.statusWord === 'best');
        const values = [...runs, ...(best ? [best] : [])].map((row) => this.runValue(row, netGain));
        return { fieldCode, netGain, runs, best, values };
    }

    private comparePlot(field: ReturnType<ClassResultsWindow['plotted']>, name: string, values: number[]): SVGSVGElement {
        const { fieldCode, netGain, runs, best } = field;
        const value = (row: ClassRow) => this.runValue(row, netGain);
        let low = netGain ? Math.min(0, ...values) : 0;
        let high = Math.max(netGain ? 0 : 1e-9, ...values);
        const margin = Math.max(high - low, netGain ? 10 : 0.1) * 0.05;
        low = netGain ? low - margin : 0;
        high += margin;
        const bins = 40;
        const stacked = new Map<number, number>();
        const dots = runs.map((row) => {
            const bin = Math.floor(((value(row) - low) / (high - low)) * bins);
            const height = (stacked.get(bin) ?? 0) + 1;
            stacked.set(bin, height);
            return { row, height };
        });
        const tallest = Math.max(1, ...dots.map((d) => d.height));
        const number = (v: number) => this.valueText(v, netGain);
        const root = this.chart(`${name} field: ${fieldCode}`, netGain ? 'reward - cost' : 'reward / cost', 'runs', high, tallest + 1,
            (plot, x, y) => {
                if (best)
                    plot.append(svg('line', { class: 'marked-best', x1: x(value(best)), y1: y(0), x2: x(value(best)), y2: y(tallest + 1),
                        stroke: Colours.best, 'stroke-width': 2, 'stroke-dasharray': Dashes.best }));
                for (const { row, height } of dots) {
                    const dot = svg('circle', { class: 'run-dot', cx: x(value(row)), cy: y(height), r: 5, fill: Colours.student });
                    dot.append(svg('title', {}, `${row.player}: ${number(value(row))}`));
                    plot.append(dot);
                }
            }, netGain ? 0 : 2, low);
        this.legend(root, [[`runs (${runs.length})`, Colours.student, ''],
            ...(best ? [[`best ${number(value(best))}`, Colours.best, Dashes.best] as [string, string, string]] : [])]);
        return root;
    }

    /** Whether a field is judged by net gain (reward - cost) rather than by reward/cost. */
    private judgedByNetGain(fieldCode: string): boolean {
        return fieldCode !== '' && this.core.decodeFieldCode(fieldCode).rules.currency === this.core.netGainCurrency;
    }

    /** The class's runs as dots by ratio, or by net gain on a net-gain field, the foragers marked. */
    private ratioChart(rows: ClassRow[]): SVGSVGElement {
        const runs = rows.filter((row) => row.statusWord === 'ok');
        const marked = this.foragers(rows);
        const code = this.currentField()?.fieldCode ?? '';
        const netGain = this.judgedByNetGain(code);
        const value = (row: ClassRow) => this.runValue(row, netGain);
        const text = (v: number) => this.valueText(v, netGain);
        const values = [...runs.map(value), ...marked.map(([, r]) => value(r))];
        let low = netGain ? Math.min(0, ...values) : 0;
        let high = Math.max(0, ...values);
        if (high <= low)
            high = low + 1;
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
        const title = `${netGain ? 'Net gains' : 'Ratios'} of the class, field ${code}`;
        const root = this.chart(title, netGain ? 'reward - cost' : 'reward / cost', 'runs', high, tallest + 1, (plot, x, y) => {
            for (const [name, row] of marked)
                plot.append(svg('line', { class: `marked-${name}`, x1: x(value(row)), y1: y(0), x2: x(value(row)), y2: y(tallest + 1),
                    stroke: Colours[name], 'stroke-width': 2, 'stroke-dasharray': Dashes[name] }));
            for (const { row, height } of dots) {
                const dot = svg('circle', { class: 'run-dot', cx: x(value(row)), cy: y(height), r: 5, fill: Colours.student });
                dot.append(svg('title', {}, `${row.player}: ${text(value(row))}`));
                plot.append(dot);
            }
        }, netGain ? 0 : 2, low);
        this.legend(root, [[`runs (${runs.length})`, Colours.student, ''],
            ...marked.map(([name, row]) => [`${name} ${text(value(row))}`, Colours[name], Dashes[name]] as [string, string, string])]);
        return root;
    }

    private costChart(rows: ClassRow[]): SVGSVGElement {
        const runs = rows.filter((row) => row.statusWord === 'ok');
        const marked = this.foragers(rows);
        const code = this.currentField()?.fieldCode ?? '';
        const all = [...runs, ...marked.map(([, r]) => r)];
        const maxCost = Math.max(1, ...all.map((r) => r.cost)) * 1.1;
        const maxReward = Math.max(1, ...all.map((r) => r.reward)) * 1.1;
        const netGain = this.judgedByNetGain(code);
        const value = (row: ClassRow) => this.runValue(row, netGain);
        const median = this.core.median(runs.map(value));
        const best = marked.find(([name]) => name === 'best')?.[1];
        const legend: [string, string, string][] = [[`runs (${runs.length})`, Colours.student, '']];
        const root = this.chart(`Reward against cost, field ${code}`, 'cost', 'reward', maxCost, maxReward, (plot, x, y) => {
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
            const what = netGain ? 'net gain' : 'ratio';
            const text = (v: number) => this.valueText(v, netGain);
            if (best !== undefined) {
                line(netGain ? 'best-gain' : 'best-ratio', value(best), Colours.best, '');
                legend.push([`best ${what} ${text(value(best))}`, Colours.best, '']);
            }
            if (runs.length > 0) {
                line(netGain ? 'median-gain' : 'median-ratio', median, '#5e5c64', '6 4');
                legend.push([`class median ${text(median)}`, '#5e5c64', '6 4']);
            }
            for (const row of runs) {
                const dot = svg('circle', { class: 'run-dot', cx: x(row.cost), cy: y(row.reward), r: 5, fill: Colours.student });
                dot.append(svg('title', {}, `${row.player}: ${row.reward} / ${row.cost}`));
                plot.append(dot);
            }
            for (const [name, row] of marked) {
                plot.append(svg('rect', { class: `marked-${name}`, x: x(row.cost) - 6, y: y(row.reward) - 6, width: 12, height: 12, fill: Colours[name] }));
                legend.push([name, Colours[name], '']);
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

    private speciesChart(rows: ClassRow[]): SVGSVGElement {
        const code = this.currentField()?.fieldCode ?? '';
        const chosen = this.species.map(() => 0);
        const layout = this.layoutOf();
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
        const root = this.chart(`Species chosen against their reward, field ${code}`, 'reward of the species', 'times chosen by the class',
            richest * 1.1, most * 1.15, (plot, x, y) => {
                this.species.forEach((s, i) => {
                    const dot = svg('circle', { class: 'species-dot', cx: x(s.reward), cy: y(chosen[i]), r: 7, fill: SpeciesColours[i % SpeciesColours.length] });
                    dot.append(svg('title', {}, `${s.name}: ${chosen[i]}`));
                    plot.append(dot);
                });
            });
        this.legend(root, this.species.map((s, i) => [`${s.name} (${chosen[i]})`, SpeciesColours[i % SpeciesColours.length], '']));
        return root;
    }

    private readonly layouts = new Map<string, number[]>();

    /** The species of each flower of the chosen field's meadow. */
    private layoutOf(): number[] | null {
        const field = this.currentField();
        if (field === null)
            return null;
        let species = this.layouts.get(field.fieldCode);
        if (species === undefined) {
            species = this.core.layOutField(field.fieldCode).flowers.map((flower) => flower.species);
            this.layouts.set(field.fieldCode, species);
        }
        return species;
    }

    private get working(): boolean {
        return this.client.working || this.reading > 0;
    }

    private updateCommands(): void {
        const working = this.working;
        this.stop.disabled = !working;
        const soFar = `${counted(this.snapshot.runs, 'run', 'runs')} read, ${counted(this.snapshot.fields.length, 'field', 'fields')}`;
        if (working)
            this.status.textContent = `working... ${this.progressText}`;
        else if (this.stopped)
            this.status.textContent = `Stopped before the end: ${soFar}`;
        else if (this.snapshot.runs === 0)
            this.status.textContent = IdleText;
        else
            this.status.textContent = soFar;
        if (!working)
            this.progressText = '';
        this.exportTable.disabled = this.snapshot.runs === 0;
        this.exportChart.disabled = !isChart(this.page) || this.currentField() === null;
    }

    private exportTableClick(): void {
        if (this.snapshot.runs === 0)
            return;
        download('Class results.txt', new Blob([this.snapshot.table], { type: 'text/tab-separated-values;charset=utf-8' }));
    }

    private async exportChartClick(): Promise<void> {
        const field = this.currentField();
        if (!isChart(this.page) || field === null)
            return;
        const chart = this.charts[this.page].querySelector('svg');
        if (chart === null)
            return;
        const canvas = document.createElement('canvas');
        canvas.width = ChartWidth * 2;
        canvas.height = ChartHeight * 2;
        const c = canvas.getContext('2d');
        if (c === null)
            return;
        c.fillStyle = '#ffffff';
        c.fillRect(0, 0, canvas.width, canvas.height);
        await drawSvg(c, chart, 0, 0, canvas.width, canvas.height);
        const caption = Pages.find(([n]) => n === this.page)?.[1] ?? this.page;
        canvas.toBlob((blob) => {
            if (blob !== null)
                download(`${field.fieldCode} ${caption}.png`, blob);
        }, 'image/png');
    }
}
