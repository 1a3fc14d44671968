// SPDX-License-Identifier: GPL-3.0-or-later
// The best route is solved in a Web Worker made from the page's own text (a Blob URL: the
// page works from file:// and asks no server), so the flight never waits for it. A new
// question replaces one still being worked on.
import type { BestRoute } from '../core/flittacore';

export interface SolveRequest {
    id: number;
    seed: number;
    visits: number;
    seconds: number;
}

export type SolveAnswer = { id: number; best: BestRoute } | { id: number; error: string };

export class SolverClient {
    private worker: Worker | null = null;
    private nextId = 0;
    private waiting: { id: number; answer: (best: BestRoute) => void } | null = null;

    solve(seed: number, visits: number, seconds: number, answer: (best: BestRoute) => void): void {
        // A question still being worked on is dropped with its worker: the solver cannot be interrupted.
        if (this.waiting !== null) {
            this.worker?.terminate();
            this.worker = null;
        }
        const worker = this.worker ?? this.start();
        const id = ++this.nextId;
        this.waiting = { id, answer };
        const request: SolveRequest = { id, seed, visits, seconds };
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
            if ('best' in event.data)
                waiting.answer(event.data.best);
            else
                console.error(`The best route could not be found: ${event.data.error}`);
        });
        this.worker = worker;
        return worker;
    }
}
