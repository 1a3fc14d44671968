// SPDX-License-Identifier: GPL-3.0-or-later
// A prediction is solved in a Web Worker made from the page's own text (a Blob URL), one
// meadow at a time, telling the page after each; so is a gamble field's chance curve, one g at
// a time. Stop ends the worker at once; the next prediction starts a new one.
import type { GambleCurve, MeasureSummary } from './core';

export type PredictRequest =
    | {
        type: 'measures';
        /** the conditions' field codes */
        codes: string[];
        /** meadows per condition */
        count: number;
        seconds: number;
    }
    | { type: 'gamble'; code: string; seconds: number; separator: string };

export type PredictAnswer =
    | { type: 'progress'; done: number; total: number }
    | { type: 'done'; summaries: MeasureSummary[]; routes: number[][][] }
    | { type: 'curve'; curve: GambleCurve }
    | { type: 'error'; message: string };

export interface CurveListener {
    progress(done: number, total: number): void;
    done(curve: GambleCurve): void;
    failed(message: string): void;
}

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
        this.run({ type: 'measures', codes, count, seconds }, (answer) => {
            if (answer.type === 'done')
                listener.done(answer.summaries, answer.routes);
            else if (answer.type === 'error')
                listener.failed(answer.message);
        }, listener.progress);
    }

    /** The chance curve of one gamble field, seconds the time limit for each g. */
    gambleCurve(code: string, seconds: number, separator: string, listener: CurveListener): void {
        this.run({ type: 'gamble', code, seconds, separator }, (answer) => {
            if (answer.type === 'curve')
                listener.done(answer.curve);
            else if (answer.type === 'error')
                listener.failed(answer.message);
        }, listener.progress);
    }

    private run(request: PredictRequest, ended: (answer: PredictAnswer) => void,
                progress: (done: number, total: number) => void): void {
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
                progress(answer.done, answer.total);
                return;
            }
            this.stop();
            ended(answer);
        });
        this.worker = worker;
        worker.postMessage(request);
    }

    stop(): void {
        this.worker?.terminate();
        this.worker = null;
    }
}
