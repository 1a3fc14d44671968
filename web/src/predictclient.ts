// SPDX-License-Identifier: GPL-3.0-or-later
// A prediction is solved in a Web Worker made from the page's own text (a Blob URL), one
// meadow at a time, telling the page after each. Stop ends the worker at once; the next
// prediction starts a new one.
import type { MeasureSummary } from './core';

export interface PredictRequest {
    /** the conditions' field codes */
    codes: string[];
    /** meadows per condition */
    count: number;
    seconds: number;
}

export type PredictAnswer =
    | { type: 'progress'; done: number; total: number }
    | { type: 'done'; summaries: MeasureSummary[]; routes: number[][][] }
    | { type: 'error'; message: string };

export interface PredictListener {
    progress(done: number, total: number): void;
    /** each condition's summary, and the measures of each of its meadows in order */
    done(summaries: MeasureSummary[], routes: number[][][]): void;
    failed(message: string): void;
}

export class PredictClient {
    private worker: Worker | null = null;

    get running(): boolean {
        return this.worker !== null;
    }

    predict(codes: string[], count: number, seconds: number, listener: PredictListener): void {
        this.stop();
        const core = document.getElementById('flittacore')?.textContent ?? '';
        const script = document.getElementById('predictworker')?.textContent ?? '';
        const url = URL.createObjectURL(new Blob([core, '\n', script], { type: 'text/javascript' }));
        const worker = new Worker(url);
        URL.revokeObjectURL(url);
        worker.addEventListener('message', (event: MessageEvent<PredictAnswer>) => {
            if (this.worker !== worker)
                return;
            const answer = event.data;
            if (answer.type === 'progress') {
                listener.progress(answer.done, answer.total);
                return;
            }
            this.stop();
            if (answer.type === 'done')
                listener.done(answer.summaries, answer.routes);
            else
                listener.failed(answer.message);
        });
        this.worker = worker;
        const request: PredictRequest = { codes, count, seconds };
        worker.postMessage(request);
    }

    stop(): void {
        this.worker?.terminate();
        this.worker = null;
    }
}
