// SPDX-License-Identifier: GPL-3.0-or-later
// The solver's worker: the core module is in front of this script in the same Blob.
import type { FlittaCore } from '../core/flittacore';
import type { SolveAnswer, SolveRequest } from './solverclient';

declare const createFlittaCore: (overrides?: object) => Promise<FlittaCore>;

const scope = self as unknown as {
    onmessage: ((event: MessageEvent<SolveRequest>) => void) | null;
    postMessage(message: SolveAnswer): void;
};
const ready = createFlittaCore();

scope.onmessage = (event) => {
    const { id, seed, visits, seconds } = event.data;
    ready.then((core) => {
        const best = core.solveBestRoute(seed, visits, seconds);
        scope.postMessage({ id, best: { ...best, flowers: [...best.flowers] } });
    }).catch((error: unknown) => scope.postMessage({ id, error: error instanceof Error ? error.message : String(error) }));
};
