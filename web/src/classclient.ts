// SPDX-License-Identifier: GPL-3.0-or-later
// The class's results are read and solved in a Web Worker made from the page's own text, so
// the page stays live however many files come. The page keeps every entry the worker has
// read: Stop ends the worker at once, and a new one reads those entries again (without
// solving), so nothing already read is lost and nothing waiting is read.
import type { ClassField, ClassGamble, ClassRow, MeasureSummary } from '../core/flittacore';
import { workerPrelude } from './i18n';

export type ClassItem =
    | { id: number; kind: 'file'; source: string; bytes: Uint8Array }
    | { id: number; kind: 'codes'; source: string; text: string }
    | { id: number; kind: 'unreadable'; source: string; reason: string };

export interface ClassRequest {
    items: ClassItem[];
    solve: boolean;
    /** the field codes whose measures the answers carry (measuring every field of a large class would take long) */
    compared: string[];
    separator: string;
    seconds: number;
}

/** A field's measures: its class's counted runs and, once solved, its best route. */
export interface FieldMeasures {
    runs: MeasureSummary | null;
    best: number[] | null;
}

export interface ClassSnapshot {
    working: boolean;
    rows: ClassRow[];
    fields: ClassField[];
    /** by field code, for the fields compared */
    measures: Record<string, FieldMeasures>;
    table: string;
    runs: number;
    /** by field code, for the fields with a gamble or a day's need */
    gamble: Record<string, ClassGamble>;
}

export type ClassAnswer =
    | ({ type: 'results' } & ClassSnapshot)
    | { type: 'read'; id: number; progress: string }
    | { type: 'progress'; progress: string }
    | { type: 'error'; message: string };

export interface ClassListener {
    progress(text: string): void;
    results(snapshot: ClassSnapshot): void;
    failed(message: string): void;
}

export class ClassClient {
    private worker: Worker | null = null;
    private readonly read: ClassItem[] = [];
    private pending = 0;
    // Sent to the worker and not read yet; those read again after a Stop are kept already.
    private readonly sent = new Map<number, ClassItem>();
    private readonly replaying = new Set<number>();
    private compared: string[] = [];

    constructor(private readonly listener: ClassListener, private readonly separator: () => string,
                private readonly seconds: number) {}

    get working(): boolean {
        return this.pending > 0;
    }

    /** Reads the items and, unless told not to, solves the fields not solved yet. */
    add(items: ClassItem[], solve = true): void {
        if (items.length === 0)
            return;
        this.ask({ items, solve, compared: this.compared, separator: this.separator(), seconds: this.seconds });
    }

    /** The fields whose measures the results carry from now on; results with them follow. */
    compare(codes: string[]): void {
        if (codes.join() === this.compared.join())
            return;
        this.compared = [...codes];
        if (this.worker !== null || this.read.length > 0)
            this.ask({ items: [], solve: false, compared: this.compared, separator: this.separator(), seconds: this.seconds });
    }

    /** Ends the work at once; what was read stays, its fields unsolved until the next add. */
    stop(): void {
        if (this.worker === null || this.pending === 0)
            return;
        this.worker.terminate();
        this.worker = null;
        this.pending = 0;
        this.ask({ items: [...this.read], solve: false, compared: this.compared, separator: this.separator(), seconds: this.seconds }, false);
    }

    private ask(request: ClassRequest, remember = true): void {
        const worker = this.worker ?? this.start();
        for (const item of request.items) {
            this.sent.set(item.id, item);
            if (!remember)
                this.replaying.add(item.id);
        }
        ++this.pending;
        worker.postMessage(request);
    }

    private start(): Worker {
        const core = document.getElementById('flittacore')?.textContent ?? '';
        const script = document.getElementById('classworker')?.textContent ?? '';
        // The core's texts in the Worker (the table's headings, the reasons) come from the page's catalogue.
        const url = URL.createObjectURL(new Blob([workerPrelude(), core, '\n', script], { type: 'text/javascript' }));
        const worker = new Worker(url);
        URL.revokeObjectURL(url);
        this.sent.clear();
        this.replaying.clear();
        worker.addEventListener('message', (event: MessageEvent<ClassAnswer>) => {
            if (this.worker !== worker)
                return;
            const answer = event.data;
            switch (answer.type) {
            case 'read': {
                const item = this.sent.get(answer.id);
                this.sent.delete(answer.id);
                if (item !== undefined && !this.replaying.delete(answer.id))
                    this.read.push(item);
                this.listener.progress(answer.progress);
                break;
            }
            case 'progress':
                this.listener.progress(answer.progress);
                break;
            case 'results':
                if (!answer.working)
                    this.pending = Math.max(0, this.pending - 1);
                this.listener.results({ ...answer, working: answer.working || this.pending > 0 });
                break;
            case 'error':
                this.pending = Math.max(0, this.pending - 1);
                this.listener.failed(answer.message);
                break;
            }
        });
        this.worker = worker;
        return worker;
    }
}
