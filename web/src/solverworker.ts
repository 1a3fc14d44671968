// SPDX-License-Identifier: GPL-3.0-or-later
// The solver's worker: the core module is in front of this script in the same Blob.
import { loadCore } from './core';
import type { SolveAnswer, SolveRequest } from './solverclient';

const scope = self as unknown as {
    onmessage: ((event: MessageEvent<SolveRequest>) => void) | null;
    postMessage(message: SolveAnswer): void;
};
const ready = loadCore();

scope.onmessage = (event) => {
    const { id, field, visits, seconds } = event.data;
    ready.then((core) => {
        const best = core.solveBestRoute(field, visits, seconds);
        scope.postMessage({ id, best: { ...best, flowers: [...best.flowers] } });
    }).catch((error: unknown) => scope.postMessage({ id, error: error instanceof Error ? error.message : String(error) }));
};
