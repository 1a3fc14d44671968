// SPDX-License-Identifier: GPL-3.0-or-later
// The Class Results view: run files (picked, or dropped, a folder too) and pasted result codes
// read and recomputed by the core in a worker; per field the runs ranked with the rule
// foragers and the best route, three charts, and what was not counted with its reason. The
// files stay in the browser: nothing is sent anywhere.
import type { ClassField, ClassRow, FlittaCore } from '../core/flittacore';
import { ChartHeight, ChartWidth, ClassCharts, type Marked } from './classcharts';
import { ClassClient, type ClassItem, type ClassSnapshot } from './classclient';
import { ComparePage } from './compare';
import { counted, t } from './i18n';
import { el, PageWindow } from './dialogs';
import { Colours, drawSvg } from './report';

const SolverSeconds = 2;
const RatioDecimals = 4;
const duplicateReason = () => t('ClassResults', 'The same player, field and route as a run before it.');
const idleText = () => t('ClassResults', 'Add run files, a folder or result codes; files may also be dropped here.');
const Pages = ['Table', 'Ratios', 'Cost', 'Species', 'Stays', 'Compare', 'Gamble'] as const;

function pageCaption(page: PageName): string {
    switch (page) {
    case 'Table':
        return t('ClassResults', 'Table');
    case 'Ratios':
        return t('ClassResults', 'Ratios');
    case 'Cost':
        return t('ClassResults', 'Reward and cost');
    case 'Species':
        return t('ClassResults', 'Species');
    case 'Stays':
        return t('ClassResults', 'Stays');
    case 'Compare':
        return t('ClassResults', 'Compare');
    case 'Gamble':
        return t('ClassResults', 'Gamble');
    }
}
type PageName = typeof Pages[number];

interface Column {
    caption: string;
    text: (row: ClassRow) => string;
    /** the value the column sorts by; rows without one sort last */
    value: (row: ClassRow) => number | string | null;
}

type ChartPage = Exclude<PageName, 'Table' | 'Compare' | 'Gamble'>;

function isChart(page: PageName): page is ChartPage {
    return page !== 'Table' && page !== 'Compare' && page !== 'Gamble';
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
    private readonly classCharts: ClassCharts;
    private readonly comparePage: ComparePage;
    private snapshot: ClassSnapshot = { working: false, rows: [], fields: [], measures: {}, table: '', runs: 0, gamble: {} };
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
    private readonly codes = el('textarea', { id: 'ClassCodes', rows: '3', 'aria-label': t('ClassResults', 'Result codes, one per line'),
        placeholder: t('ClassResults', 'Paste result codes here, one per line'), spellcheck: 'false' });
    private readonly chooser = el('select', { id: 'FieldChooser', 'aria-label': t('ClassResults', 'Field') });
    private readonly status = el('p', { id: 'ClassStatus', role: 'status', 'aria-live': 'polite' });
    private readonly message = el('p', { id: 'ClassMessage', role: 'alert', class: 'code-message' });
    private readonly stop = el('button', { id: 'ClassStop', type: 'button' }, t('ClassResults', 'Stop'));
    private readonly runTable = el('table', { id: 'ClassTable', class: 'report-table class-table', 'aria-label': t('ClassResults', 'Runs of the field') });
    private readonly charts: Record<ChartPage, HTMLElement> = {
        Ratios: el('figure', { class: 'report-chart', id: 'RatioChart' }),
        Cost: el('figure', { class: 'report-chart', id: 'CostChart' }),
        Species: el('figure', { class: 'report-chart', id: 'SpeciesChart' }),
        Stays: el('figure', { class: 'report-chart', id: 'StaysChart' }),
    };
    private readonly gambleLine = el('p', { id: 'GambleLine', class: 'class-gamble-line' });
    private readonly gambleTable = el('table', { id: 'GambleTable', class: 'report-table class-table',
        'aria-label': t('ClassResults', "Each pupil's gamble share against the day's need") });
    private readonly gamblePage = el('div', { class: 'class-gamble' }, this.gambleLine, this.gambleTable);
    private readonly tabs = new Map<PageName, HTMLButtonElement>();
    private readonly panels = new Map<PageName, HTMLElement>();
    private readonly problems = el('table', { id: 'NotCounted', class: 'report-table class-problems', 'aria-label': t('ClassResults', 'Runs not counted, with their reason') });
    private readonly exportTable = el('button', { id: 'ExportTable', type: 'button' }, t('ClassResults', 'Export Table...'));
    private readonly exportChart = el('button', { id: 'ExportChart', type: 'button' }, t('ClassResults', 'Export Chart...'));

    constructor(private readonly core: FlittaCore, private readonly separator: () => string) {
        super('ClassResultsForm', t('ClassResults', 'Flitta - Class Results'));
        this.root.classList.add('report', 'class-results');
        this.classCharts = new ClassCharts(core, separator, core.species());
        // The Compare page: two fields side by side, with the prediction of each.
        this.comparePage = new ComparePage(core, separator, this.classCharts, {
            snapshot: () => this.snapshot,
            compare: (codes) => this.client.compare(codes),
            shown: () => this.page === 'Compare' && this.visible,
        });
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
                this.message.textContent = t('ClassResults', 'The work stopped: %1.').replace('%1', () => message);
                this.updateCommands();
            },
        }, separator, SolverSeconds);

        const addFiles = el('button', { id: 'AddFiles', type: 'button' }, t('ClassResults', 'Add Files...'));
        const addFolder = el('button', { id: 'AddFolder', type: 'button' }, t('ClassResults', 'Add Folder...'));
        const addCodes = el('button', { id: 'AddCodes', type: 'button' }, t('ClassResults', 'Add Codes'));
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
            el('label', { for: 'ClassCodes' }, t('ClassResults', 'Result codes:')), this.codes, addCodes, this.fileInput, this.folderInput);
        const fieldRow = el('div', { class: 'report-row' }, el('label', { for: 'FieldChooser' }, t('ClassResults', 'Field:')), this.chooser,
            this.status, this.stop);
        const messageRow = el('div', { class: 'report-row' }, this.message);
        const tabList = el('div', { role: 'tablist', class: 'class-tabs', 'aria-label': t('ClassResults', 'Views of the field') });
        for (const name of Pages) {
            const tab = el('button', { type: 'button', role: 'tab', id: `ClassTab${name}`, 'aria-controls': `ClassPage${name}` }, pageCaption(name));
            tab.addEventListener('click', () => this.showPage(name));
            tab.addEventListener('keydown', (event) => {
                const shown = Pages.filter((n) => !this.tabs.get(n)!.hidden);
                const at = shown.findIndex((n) => n === this.page);
                const step = event.key === 'ArrowRight' ? 1 : event.key === 'ArrowLeft' ? -1 : 0;
                if (step !== 0) {
                    event.preventDefault();
                    this.showPage(shown[(at + step + shown.length) % shown.length]);
                    this.tabs.get(this.page)?.focus();
                }
            });
            this.tabs.set(name, tab);
            tabList.append(tab);
            const content = name === 'Table' ? this.runTable : name === 'Compare' ? this.comparePage.element
                : name === 'Gamble' ? this.gamblePage : this.charts[name];
            const panel = el('div', { role: 'tabpanel', id: `ClassPage${name}`, 'aria-labelledby': tab.id, class: 'class-page' }, content);
            this.panels.set(name, panel);
        }
        const exportRow = el('div', { class: 'report-row' }, this.exportTable, this.exportChart);
        this.body.append(addRow, fieldRow, messageRow, tabList, ...this.panels.values(),
            el('h3', { class: 'class-heading' }, t('ClassResults', 'Not counted:')), this.problems, exportRow);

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
                this.progressText = t('ClassResults', 'taking in %1').replace('%1', () => source);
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
            return { id, kind: 'unreadable', source, reason: t('ClassResults', 'The file cannot be read.') };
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
                    unreadable.push({ id: ++this.nextId, kind: 'unreadable', source: entry.name, reason: t('ClassResults', 'The folder cannot be read.') });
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
                this.message.textContent = t('ClassResults', 'Nothing that could be read was dropped: drop run files or a folder of them.');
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
            this.comparePage.show();
        if (name === 'Gamble')
            this.showGamble();
        this.updateCommands();
    }

    private showResults(): void {
        const chosen = this.chooser.value;
        this.chooser.replaceChildren();
        for (const field of this.snapshot.fields) {
            const runs = this.snapshot.rows.filter((row) => !row.forager && row.statusWord !== 'refused' && row.field === field.fieldCode).length;
            this.chooser.append(el('option', { value: field.fieldCode }, counted(runs, `${field.fieldCode} (1 run)`, t('ClassResults', '%1 (%n runs)', undefined, runs)).replace('%1', () => field.fieldCode)));
        }
        if ([...this.chooser.options].some((option) => option.value === chosen))
            this.chooser.value = chosen;

        const head = el('tr', {}, ...[t('ClassResults', 'Source'), t('ClassResults', 'Player'), t('ClassResults', 'Status'), t('ClassResults', 'Reason')].map((c) => el('th', { scope: 'col' }, c)));
        const body = el('tbody');
        for (const row of this.snapshot.rows) {
            if (row.forager || row.statusWord === 'ok' || row.statusWord === 'incomplete')
                continue;
            const status = row.statusWord === 'refused' ? t('ClassResults', 'not read') : row.status;
            const reason = row.statusWord === 'duplicate' && row.reason === '' ? duplicateReason() : row.reason;
            body.append(el('tr', {}, ...[row.source ?? '', row.player, status, reason].map((c) => el('td', {}, c))));
        }
        this.problems.replaceChildren(el('thead', {}, head), body);
        this.showField();
        this.comparePage.show();
    }

    private currentField(): ClassField | null {
        return this.snapshot.fields.find((field) => field.fieldCode === this.chooser.value) ?? null;
    }

    private columns(): Column[] {
        const separator = this.separator();
        const figures = (row: ClassRow) => row.hasFigures || row.forager;
        const best = (row: ClassRow) => row.hasBest && row.cost > 0 && row.bestReward > 0;
        return [
            { caption: t('ClassResults', 'Player'), text: (r) => (r.forager ? `(${r.statusName})` : r.player),
                value: (r) => (r.forager ? `(${r.statusName})` : r.player).toLowerCase() },
            { caption: t('ClassResults', 'Visits'), text: (r) => (figures(r) ? String(r.visits) : ''), value: (r) => (figures(r) ? r.visits : null) },
            { caption: t('ClassResults', 'Reward'), text: (r) => (figures(r) ? String(r.reward) : ''), value: (r) => (figures(r) ? r.reward : null) },
            { caption: t('ClassResults', 'Cost'), text: (r) => (figures(r) ? String(r.cost) : ''), value: (r) => (figures(r) ? r.cost : null) },
            { caption: t('ClassResults', 'Ratio'), text: (r) => (figures(r) && r.cost > 0 ? this.exact(r.reward, r.cost, separator) : ''),
                value: (r) => (figures(r) && r.cost > 0 ? this.ratioOf(r) : null) },
            { caption: t('ClassResults', '% of best'), text: (r) => (best(r) ? this.percent(r, separator) : ''),
                value: (r) => (best(r) ? this.ratioOf(r) / (r.bestReward / r.bestCost) : null) },
            { caption: t('ClassResults', 'Rank'), text: (r) => (r.rank > 0 ? String(r.rank) : ''), value: (r) => (r.rank > 0 ? r.rank : null) },
            { caption: t('ClassResults', 'Status'), text: (r) => r.status, value: (r) => r.status },
        ];
    }

    private ratioOf(row: ClassRow): number {
        return this.core.runValue(this.core.ratioCurrency, row.reward, row.cost);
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
        const code = this.currentField()?.fieldCode ?? '';
        this.charts.Ratios.replaceChildren(this.classCharts.ratioChart(rows, code));
        this.charts.Cost.replaceChildren(this.classCharts.costChart(rows, code));
        this.charts.Species.replaceChildren(this.classCharts.speciesChart(rows, code, this.layoutOf()));
        this.charts.Stays.replaceChildren(this.classCharts.staysChart(code !== '' && this.core.decodeFieldCode(code).rules.layout !== 0
            ? t('ClassResults', 'Visits per stay of the class, field %1').replace('%1', code)
            : t('ClassResults', 'Field %1 has no patches: no stays').replace('%1', code), [{ name: code, fieldCode: code, rows, best: this.currentField()?.best?.flowers ?? null }]));
        this.showGamble();
        this.updateCommands();
    }

    /** The Gamble page, there for a field with a gamble or a day's need only. */
    private showGamble(): void {
        const code = this.currentField()?.fieldCode ?? '';
        const gamble = this.snapshot.gamble[code];
        this.tabs.get('Gamble')!.hidden = gamble === undefined;
        if (gamble === undefined) {
            if (this.page === 'Gamble')
                this.showPage('Table');
            this.gambleTable.replaceChildren();
            this.gambleLine.textContent = '';
            return;
        }
        const head = el('tr', {}, ...[t('ClassResults', 'Player'), t('ClassResults', 'Gamble share'), t('ClassResults', 'Total reward'),
            t('ClassResults', 'Need met'), t('ClassResults', 'Chance the route had')].map((c) => el('th', { scope: 'col' }, c)));
        const body = el('tbody');
        for (const pupil of gamble.pupils) {
            const met = gamble.need <= 0 ? '' : pupil.met ? t('ClassResults', 'met') : t('ClassResults', 'not met');
            body.append(el('tr', {}, ...[pupil.player, pupil.shareText, String(pupil.reward), met, pupil.chanceText].map((c) => el('td', {}, c))));
        }
        this.gambleTable.replaceChildren(el('thead', {}, head), body);
        const line = this.core.classGambleLine({ need: gamble.need, met: gamble.met, counted: gamble.pupils.length },
            this.comparePage.predictionOf(code), this.separator());
        this.gambleLine.textContent = line !== '' ? line : t('ClassResults', "No counted run on this field yet, or no day's need to meet.");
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

    private soFarText(): string {
        const runs = this.snapshot.runs;
        const fields = this.snapshot.fields.length;
        const runsText = counted(runs, '1 run read', t('ClassResults', '%n runs read', undefined, runs));
        const fieldsText = counted(fields, '1 field', t('ClassResults', '%n fields', undefined, fields));
        return t('ClassResults', '%1, %2').replace('%1', () => runsText).replace('%2', () => fieldsText);
    }

    private updateCommands(): void {
        const working = this.working;
        this.stop.disabled = !working;
        const soFar = this.soFarText();
        if (working)
            this.status.textContent = t('ClassResults', 'working... %1').replace('%1', () => this.progressText);
        else if (this.stopped)
            this.status.textContent = t('ClassResults', 'Stopped before the end: %1').replace('%1', () => soFar);
        else if (this.snapshot.runs === 0)
            this.status.textContent = idleText();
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
        download(t('ClassResults', 'Class results.txt'), new Blob([this.snapshot.table], { type: 'text/tab-separated-values;charset=utf-8' }));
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
        const caption = pageCaption(this.page);
        canvas.toBlob((blob) => {
            if (blob !== null)
                download(`${field.fieldCode} ${caption}.png`, blob);
        }, 'image/png');
    }
}
