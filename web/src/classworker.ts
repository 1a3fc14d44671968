// SPDX-License-Identifier: GPL-3.0-or-later
// The class's worker: holds the class's results in the core, reads what the page hands it
// and solves the new fields one by one, telling the page after each step. The core module is
// in front of this script in the same Blob.
import { loadCore } from './core';
import type { ClassGamble } from '../core/flittacore';
import type { ClassAnswer, ClassRequest } from './classclient';
import { currentLanguage, t, useLanguage } from './i18n';

const scope = self as unknown as {
    onmessage: ((event: MessageEvent<ClassRequest>) => void) | null;
    postMessage(message: ClassAnswer): void;
};
const ready = loadCore().then((core) => {
    if (useLanguage(globalThis.FLITTA_LANGUAGE ?? 'en') && currentLanguage() !== 'en')
        core.setTranslator(t);
    return { core, results: new core.ClassResults() };
});
// Requests are worked through in order, each after the one before has finished.
let queue: Promise<void> = Promise.resolve();

function messageOf(error: unknown): string {
    return error instanceof Error ? error.message : String(error);
}

scope.onmessage = (event) => {
    const request = event.data;
    queue = queue.then(() => ready).then(({ results }) => {
        const snapshot = (working: boolean) => {
            const measures = Object.fromEntries(request.compared.map((code) => [code,
                { runs: results.fieldMeasures(code), best: results.bestMeasures(code) }]));
            const fields = results.fields();
            const gamble = Object.fromEntries(fields.map((field) => [field.fieldCode, results.gamble(field.fieldCode, request.separator)])
                .filter((entry): entry is [string, ClassGamble] => entry[1] !== null));
            scope.postMessage({
                type: 'results', working, rows: results.rows(), fields, measures, gamble,
                table: results.tableText(request.separator), runs: results.runCount(),
            });
        };
        request.items.forEach((item, i) => {
            try {
                if (item.kind === 'file')
                    results.addRunText(item.source, item.bytes);
                else if (item.kind === 'codes')
                    results.addResultCodes(item.source, item.text);
                else
                    results.addUnreadable(item.source, item.reason);
            } catch (error) {
                results.addUnreadable(item.source, `${messageOf(error)}.`);
            }
            scope.postMessage({ type: 'read', id: item.id, progress: t('ClassResults', 'read %1 of %2: %3').replace('%1', String(i + 1)).replace('%2', String(request.items.length)).replace('%3', () => item.source) });
        });
        if (!request.solve) {
            snapshot(false);
            return;
        }
        const open = results.openFieldCount();
        if (open > 0)
            snapshot(true);
        for (let done = 0; done < open; ++done) {
            const field = results.fields().find((f) => !f.solved);
            scope.postMessage({ type: 'progress', progress: t('ClassResults', 'solving field %1 (%2 of %3)').replace('%1', field?.fieldCode ?? '').replace('%2', String(done + 1)).replace('%3', String(open)) });
            if (!results.solveNextField(0, request.seconds))
                break;
        }
        snapshot(false);
    }).catch((error: unknown) => scope.postMessage({ type: 'error', message: messageOf(error) }));
};
