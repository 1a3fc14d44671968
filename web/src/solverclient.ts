// SPDX-License-Identifier: GPL-3.0-or-later
// The best route is solved in a Web Worker made from the page's own text (a Blob URL: the
// page works from file:// and asks no server), so the flight never waits for it. One worker
// serves the page's life, so its compiled core stays warm; a question asked while another is
// being worked on waits for that answer, and only the latest waiting question is asked.
import type { BestRoute } from './core';

export interface SolveRequest {
    id: number;
    /** the meadow's field code (or a seed under the standard rules) */
    field: string | number;
    visits: number;
    seconds: number;
}

export type SolveAnswer = { id: number; best: BestRoute } | { id: number; error: string };

export class SolverClient {
    private worker: Worker | null = null;
    private nextId = 0;
    private waiting: { id: number; answer: (best: BestRoute) => void } | null = null;
    private next: { request: SolveRequest; answer: (best: BestRoute) => void } | null = null;

    solve(field: string | number, visits: number, seconds: number, answer: (best: BestRoute) => void): void {
        const request: SolveRequest = { id: ++this.nextId, field, visits, seconds };
        if (this.waiting !== null) {
            this.next = { request, answer };
            return;
        }
        this.ask(request, answer);
    }

    private ask(request: SolveRequest, answer: (best: BestRoute) => void): void {
        const worker = this.worker ?? this.start();
        this.waiting = { id: request.id, answer };
        worker.postMessage(request);
    }

    private start(): Worker {
        const core = document.getElementById('flittacore')?.textContent ?? '';
        const solver = document.getElementById('solverworker')?.textContent ?? '';
        const url = URL.createObjectURL(new Blob([core, '\n', solver], { type: 'text/javascript' }));
        const worker = new Worker(url);
        URL.revokeObjectURL(url);
        worker.addEventListener('message', (event: MessageEvent<SolveAnswer>) => {
            const waiting = this.waiting;
            if (waiting === null || waiting.id !== event.data.id)
                return;
            this.waiting = null;
            if (this.next !== null) {
                // A newer question came meanwhile: this answer is for a meadow no longer played.
                const { request, answer } = this.next;
                this.next = null;
                this.ask(request, answer);
                return;
            }
            if ('best' in event.data)
                waiting.answer(event.data.best);
            else
                console.error(`The best route could not be found: ${event.data.error}`);
        });
        this.worker = worker;
        return worker;
    }
}
