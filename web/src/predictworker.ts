// SPDX-License-Identifier: GPL-3.0-or-later
// The prediction's worker: the best route of every meadow of each condition, one after the
// other, then each condition's summary. The core module is in front of this script in the
// same Blob.
import { loadCore } from './core';
import type { PredictAnswer, PredictRequest } from './predictclient';

const scope = self as unknown as {
    onmessage: ((event: MessageEvent<PredictRequest>) => void) | null;
    postMessage(message: PredictAnswer): void;
};
const ready = loadCore();

scope.onmessage = (event) => {
    const request = event.data;
    if (request.type === 'gamble') {
        ready.then((core) => {
            const curve = core.gambleCurve(request.code, request.seconds, request.separator,
                (done, total) => scope.postMessage({ type: 'progress', done, total }));
            const counts = curve.counts.map((count) => ({ ...count, flowers: [...count.flowers] }));
            scope.postMessage({ type: 'curve', curve: { ...curve, counts } });
        }).catch((error: unknown) => scope.postMessage({ type: 'error', message: error instanceof Error ? error.message : String(error) }));
        return;
    }
    const { codes, count, seconds } = request;
    ready.then((core) => {
        const total = codes.length * count;
        let done = 0;
        const routes = codes.map((code) => {
            const measured: number[][] = [];
            for (let i = 0; i < count; ++i) {
                measured.push([...core.predictMeadow(code, i, seconds).measures]);
                scope.postMessage({ type: 'progress', done: ++done, total });
            }
            return measured;
        });
        scope.postMessage({ type: 'done', summaries: routes.map((measured) => core.summariseMeasures(measured)), routes });
    }).catch((error: unknown) => scope.postMessage({ type: 'error', message: error instanceof Error ? error.message : String(error) }));
};
