// SPDX-License-Identifier: GPL-3.0-or-later
// The WebAssembly half of the parity check: reads the native program's output, takes every
// input from it (seeds, presses, names, codes, float bits), computes the same through the
// module's facade and prints the text the native program would print.
//   node parity.mjs FLITTACORE_JS NATIVE_OUTPUT > wasm.txt
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

const [modulePath, nativePath] = process.argv.slice(2);
const createFlittaCore = createRequire(import.meta.url)(path.resolve(modulePath));
const core = await createFlittaCore();

const out = [];
const say = (line) => out.push(line);
const b = (value) => (value ? '1' : '0');

function escaped(text) {
    return text.replace(/[\\\t\r\n]/g, (c) => ({ '\\': '\\\\', '\t': '\\t', '\r': '\\r', '\n': '\\n' })[c]);
}
function unescaped(text) {
    return text.replace(/\\([\\trn])/g, (_, c) => ({ '\\': '\\', t: '\t', r: '\r', n: '\n' })[c]);
}
// The bracketed, escaped texts of a line, in order.
function bracketed(line) {
    return [...line.matchAll(/\[((?:[^\]\\]|\\.)*)\]/g)].map((m) => unescaped(m[1]));
}

const view = new DataView(new ArrayBuffer(4));
// A number the core hands out as a float must be one exactly; its bits as the native program prints them.
function bits(value) {
    if (!Number.isNaN(value) && Math.fround(value) !== value) return `not-a-float(${value})`;
    view.setFloat32(0, value);
    return view.getUint32(0).toString(16);
}
function floatOfBits(hex) {
    view.setUint32(0, parseInt(hex, 16));
    return view.getFloat32(0);
}

const joined = (items) => items.join(',');
const routeText = (r) => `${joined(r.flowers)} ${r.reward} ${r.cost}`;
function readingText(r) {
    return `${r.status} [${escaped(r.reason)}] ${r.fromFile ? 'file' : 'code'} ${r.fieldCode} ${r.seed} ` +
        `[${escaped(r.player)}] [${escaped(r.saved)}] [${escaped(r.version)}] ${joined(r.flowers)} ${r.reward} ${r.cost}`;
}
function recordText(r) {
    return `${r.number} ${r.index} ${r.name} ${r.reward} ${r.cost} ${bits(r.ratio)} ${r.targetX} ${r.targetY} ` +
        (r.runEnded ? 'ended' : 'on');
}
function pathText(steps) {
    let hash = 2166136261;
    for (const v of steps) hash = Math.imul(hash ^ v, 16777619) >>> 0;
    return `${steps.length / 2} ${hash}`;
}

const doubleView = new DataView(new ArrayBuffer(8));
function doubleBits(value) {
    doubleView.setFloat64(0, value);
    return doubleView.getBigUint64(0).toString(16);
}
const measuresText = (measures) => measures.map(doubleBits).join(',');
const summaryText = (s) => `${s.count} ${measuresText(s.mean)} ${measuresText(s.spread)}`;
const settingsText = (settings) => settings.map((s) => ` [${escaped(s.label)}=${escaped(s.value)}]`).join('');
const bestText = (best) => `${routeText(best)} ${best.boundReward}/${best.boundCost} ${best.boundNetGain} ${b(best.proven)}`;

let proofSeconds = 0;
// The meadow under an experiment being checked, known by its code alone.
let xcode = '';
let xrules = null;
let xrun = null;
let xlog = [];
// The run files' header texts, as the native program printed them for the seeds' runs.
let savedAt = '';
let programVersion = '';
const playerNames = [];
const playerName = (seed) => playerNames[seed % playerNames.length];
const experiments = new core.ClassResults();
// The predictions made so far, by field code.
const predictions = new Map();
let seed = 0;
let run = null;
let log = [];
let resultCode = '';
const classResults = new core.ClassResults();
// The settings' choices, taken one a line.
const settingChoices = [];
// The net gains of the run figures so far, whose median follows each.
const gains = [];

const handlers = {
    proof(words) {
        proofSeconds = Number(words[1]);
        say(`proof ${words[1]}`);
    },
    field(words) {
        seed = Number(words[1]);
        const code = core.encodeFieldCode(seed);
        const decoded = core.decodeFieldCode(code);
        say(`field ${seed} ${code} ${b(decoded.ok)} ${decoded.seed}`);
        const previous = run;
        run = new core.Run(seed);
        previous?.delete();
        const layout = run.layout;
        say(`layout ${layout.beeX} ${layout.beeY}` + layout.flowers.map((f) => ` ${f.x},${f.y},${f.species},${f.reward}`).join(''));
        log = [core.logHeader(true)];
    },
    press(words) {
        const [px, py] = [Number(words[1]), Number(words[2])];
        const noticeDue = run.endOfRunNoticeDue();
        const [fromX, fromY] = [run.beeX(), run.beeY()];
        const under = run.flowerAt(px, py);
        const offer = under !== 0 ? ` offer ${run.rewardOf(under)} ${run.costFromBee(under)}` : '';
        const record = run.beginVisit(px, py);
        const head = `press ${px} ${py} ${b(noticeDue)} ${under}${offer}`;
        if (record === null) {
            say(`${head} refused`);
            return;
        }
        say(`${head} visit ${recordText(record)} path ${pathText(core.flightPath(fromX, fromY, record.targetX, record.targetY))}`);
        say(`line ${escaped(core.visitLine(record, true, '.'))} | ${escaped(core.visitLine(record, true, ','))} | ` +
            escaped(core.visitLine(record, false, '.')));
        say(`again ${b(run.beginVisit(px, py) !== null)} ${b(run.flying())}`);
        const booked = run.completeVisit(record);
        const bookedTwice = run.completeVisit(record);
        say(`booked ${b(booked)} ${b(bookedTwice)} ${run.lastFlower()} ${b(run.visited(record.index))} ${run.beeX()} ${run.beeY()}`);
        say(`totals ${run.visitCount()} ${bits(run.totalReward())} ${bits(run.totalCost())} ${bits(run.rewardCostRatio())} ` +
            b(run.runOver()));
        log.push(core.visitLine(record, true, '.'));
        if (record.runEnded) {
            for (const summary of [true, false]) {
                for (const ratio of [true, false]) {
                    const lines = core.runSummaryLines(run.totalReward(), run.totalCost(), run.rewardCostRatio(), summary, ratio, ',');
                    say('summary' + lines.map((line) => ` [${escaped(line)}]`).join(''));
                }
            }
            log.push(...core.runSummaryLines(run.totalReward(), run.totalCost(), run.rewardCostRatio(), true, true, '.'));
        }
    },
    route() {
        const route = run.route();
        say(`route ${joined(route)} ${b(run.endOfRunNoticeDue())}`);
        const scored = core.scoreRoute(seed, route);
        say(`scored ${scored === null ? 'refused' : routeText(scored)}`);
        say('steps' + core.routeSteps(seed, route).map((s) =>
            ` ${s.flower},${s.reward},${s.cost},${s.totalReward},${s.totalCost},${core.ratioText(s.totalReward, s.totalCost, ',')}`).join(''));
        for (const rule of ['nearest', 'greedy', 'richest'])
            say(`forager ${rule} ${routeText(core.ruleForager(seed, rule, core.visitsPerRun))}`);
        const best = core.solveBestRoute(seed, core.visitsPerRun, proofSeconds);
        say(`best ${routeText(best)} ${best.boundReward}/${best.boundCost} ${b(best.proven)}`);
        resultCode = core.encodeResultCode(seed, route);
        const decoded = core.decodeResultCode(resultCode);
        say(`resultcode ${resultCode} ${b(decoded.ok)} ${decoded.seed} ${joined(decoded.flowers)}`);
        say(`readcode ${readingText(core.readResultCode(resultCode))}`);
    },
    header(words, line) {
        const [player, saved, version] = bracketed(line);
        [savedAt, programVersion] = [saved, version];
        say(`header [${escaped(player)}] [${saved}] [${version}]`);
        const file = core.composeRunFile({ seed, player, saved, version, flowers: run.route() },
            log.map((l) => l + '\r\n').join(''));
        say(`runfile ${escaped(file)}`);
        // A file read as bytes, as the page reads a chosen file.
        say(`readfile ${readingText(core.readRunFile(new TextEncoder().encode(file)))}`);
        classResults.addRunText(`run${seed}.txt`, file);
    },
    pasted(words, line) {
        const [text] = bracketed(line);
        say(`pasted [${escaped(text)}] ${classResults.addResultCodes('pasted', text)}`);
    },
    reset(words) {
        const [px, py] = [Number(words[1]), Number(words[2])];
        const before = new core.Run(seed);
        const inFlight = before.beginVisit(px, py);
        const after = new core.Run(seed);
        let line = `reset ${px} ${py} ${b(inFlight !== null)}`;
        if (inFlight !== null) {
            const intoNew = after.completeVisit(inFlight);
            const newFlying = after.flying();
            const intoOld = before.completeVisit(inFlight);
            line += ` ${b(intoNew)} ${b(newFlying)} ${after.visitCount()} ${b(intoOld)} ${before.visitCount()} ` +
                b(after.beginVisit(px, py) !== null);
        }
        say(line);
        before.delete();
        after.delete();
    },
    badcode(words, line) {
        const [bad] = bracketed(line);
        const reading = core.decodeFieldCode(bad);
        const result = core.decodeResultCode(bad);
        say(`badcode [${escaped(bad)}] ${b(reading.ok)} ${escaped(reading.message)} | ${b(result.ok)} ${escaped(result.message)}`);
    },
    damaged(words, line) {
        const [text] = bracketed(line);
        say(`damaged [${escaped(text)}]`);
        classResults.addRunText('damaged.txt', text);
    },
    collate() {
        classResults.solveFields(core.visitsPerRun, proofSeconds);
        say(`collate ${escaped(classResults.tableText(','))}`);
    },
    xfield(words) {
        xcode = words[1];
        const decoded = core.decodeFieldCode(xcode);
        xrules = decoded.rules;
        say(`xfield ${core.encodeFieldCode({ seed: decoded.seed, rules: decoded.rules })} ${b(decoded.ok)} ${decoded.seed} ` +
            `${decoded.visitsPerRun} [${escaped(decoded.name)}] [${escaped(decoded.summary)}]${settingsText(decoded.settings)}`);
        const previous = xrun;
        xrun = core.runOnField(xcode);
        previous?.delete();
        const layout = core.layOutField(xcode);
        say(`xlayout ${layout.beeX} ${layout.beeY} ${xrun.visitsPerRun()}` +
            layout.flowers.map((f) => ` ${f.x},${f.y},${f.species},${f.reward}`).join(''));
        xlog = [core.logHeader(true)];
    },
    xpress(words) {
        const [px, py] = [Number(words[1]), Number(words[2])];
        const under = xrun.flowerAt(px, py);
        const offer = under !== 0 ? ` offer ${xrun.rewardOf(under)} ${xrun.costFromBee(under)}` : '';
        const record = xrun.beginVisit(px, py);
        const head = `xpress ${px} ${py} ${under}${offer}`;
        if (record === null) {
            say(`${head} refused`);
            return;
        }
        const booked = xrun.completeVisit(record);
        say(`${head} visit ${recordText(record)} ${b(booked)} totals ${bits(xrun.totalReward())} ${bits(xrun.totalCost())} ` +
            `${bits(xrun.rewardCostRatio())} ${b(xrun.runOver())}`);
        xlog.push(core.visitLine(record, true, '.'));
        if (record.runEnded) {
            for (const summary of [true, false]) {
                const lines = [...core.runSummaryLines(xrun.totalReward(), xrun.totalCost(), xrun.rewardCostRatio(), summary, true, ','),
                    ...core.experimentLines(xcode, xrun.totalReward(), xrun.totalCost(), summary)];
                say('xclosing' + lines.map((line) => ` [${escaped(line)}]`).join(''));
            }
            xlog.push(...core.runSummaryLines(xrun.totalReward(), xrun.totalCost(), xrun.rewardCostRatio(), true, true, '.'),
                ...core.experimentLines(xrun.rules, xrun.totalReward(), xrun.totalCost(), true));
        }
    },
    xroute() {
        const route = xrun.route();
        const scored = core.scoreRoute(xcode, route);
        say(`xroute ${joined(route)} ${b(xrun.endOfRunNoticeDue())} ${scored === null ? 'refused' : routeText(scored)}`);
        say('xsteps' + core.routeSteps(xcode, route).map((s) =>
            ` ${s.flower},${s.reward},${s.cost},${s.totalReward},${s.totalCost}`).join(''));
        say(`xmeasures ${measuresText(core.measureRoute(xcode, route))}`);
        const stays = core.staysOf(xcode, route);
        say('xstays' + stays.map((t) => ` ${t.patch},${t.firstVisit},${t.visits},${t.reward},${t.travel},${t.cost},${t.givingUp},${b(t.left)}`).join(''));
        const mvt = core.mvtPrediction(xcode);
        const staying = stays.length === 0 ? 0 : stays.reduce((sum, t) => sum + t.visits, 0) / stays.length;
        say(`xmvt ${doubleBits(mvt.meanReward)} ${doubleBits(mvt.hopCost)} ${doubleBits(mvt.travelCost)} ${mvt.visitsPerStay} ` +
            `${doubleBits(mvt.rate)} [${escaped(core.mvtComparison(xcode, staying, ','))}]`);
        const seed = core.decodeFieldCode(xcode).seed;
        for (const currency of [0, 1]) {
            const under = { seed, rules: { ...xrules, currency } };
            const underCode = core.encodeFieldCode(under);
            for (const rule of ['nearest', 'greedy', 'richest'])
                say(`xforager ${underCode} ${rule} ${routeText(core.ruleForager(underCode, rule, 0))}`);
            const best = core.solveBestRoute(under, 0, proofSeconds);
            const proof = [best, { ...best, proven: false }, null].map((route) => `[${core.proofLine(route, currency, ',')}]`);
            say(`xbest ${underCode} ${bestText(best)} ${proof.join(' ')}`);
            const solved = [core.reportTableRow('student', under, route, best, ','), core.reportTableRow('best', under, best.flowers, best, ',')];
            const solving = [core.reportTableRow('student', under, route, null, ','), core.reportTableRow('best', under, null, null, ',')];
            say(`xreport [${escaped(core.reportTableText(underCode, solved, core.proofLine(best, currency, ',')))}] ` +
                `[${escaped(core.reportTableText(underCode, solving, core.proofLine(null, currency, ',')))}]`);
        }
        const resultCode = core.encodeResultCode(xcode, route);
        const decoded = core.decodeResultCode(resultCode);
        say(`xresultcode ${resultCode} ${b(decoded.ok)} ${decoded.seed} ${decoded.fieldCode} ${joined(decoded.flowers)}`);
        say(`xreadcode ${readingText(core.readResultCode(resultCode))}`);
    },
    xrunfile(words) {
        const decoded = core.decodeFieldCode(xcode);
        const file = core.composeRunFile({ seed: decoded.seed, rules: decoded.rules, player: playerName(decoded.seed),
            saved: savedAt, version: programVersion, flowers: xrun.route() }, xlog.map((l) => l + '\r\n').join(''));
        say(`xrunfile ${escaped(file)}`);
        say(`xreadfile ${readingText(core.readRunFile(new TextEncoder().encode(file)))}`);
        experiments.addRunText(`x${decoded.seed}.txt`, file);
    },
    xpredict(words) {
        const [code, count] = [words[1], Number(words[2])];
        const routes = [];
        for (let i = 0; i < count; ++i)
            routes.push(core.predictMeadow(code, i, proofSeconds).measures);
        const summary = core.summariseMeasures(routes);
        predictions.set(code, summary);
        say(`xpredict ${code} ${count} ${summaryText(summary)}`);
        const whole = summaryText(core.predictMeasures(code, count, proofSeconds, () => undefined));
        if (whole !== summaryText(summary))
            say(`xpredict-whole ${whole}`);
    },
    xcollate() {
        experiments.solveFields(0, proofSeconds);
        say(`xcollate ${escaped(experiments.tableText('.'))}`);
    },
    xclass(words) {
        const code = words[1];
        say(`xclass ${code} ${summaryText(experiments.fieldMeasures(code))} ${measuresText(experiments.bestMeasures(code))}`);
    },
    xcompare(words) {
        const condition = (fieldCode) => ({ fieldCode, runs: experiments.fieldMeasures(fieldCode),
            best: experiments.bestMeasures(fieldCode), prediction: predictions.get(fieldCode) ?? null });
        const comparison = core.compareConditions(condition(words[1]), condition(words[2]), ',');
        say(`xcompare ${words[1]} ${words[2]} ${escaped(comparison.text)}`);
        for (const row of comparison.rows) {
            const cells = row.conditions.flatMap((side) => [side.runs, side.best, side.predicted])
                .concat([row.classDifference, row.predictedDifference, row.moved]);
            say(`xcells ${row.measure}` + cells.map((cell) => ` [${escaped(cell)}]`).join(''));
        }
    },
    runvalue(words) {
        const [reward, cost] = [Number(words[1]), Number(words[2])];
        const texts = [core.ratioCurrency, core.netGainCurrency].map((currency) => {
            const value = core.runValue(currency, reward, cost);
            return `${doubleBits(value)} ${core.runValueText(currency, value, ',')}`;
        });
        say(`runvalue ${reward} ${cost} ${texts.join(' ')}`);
        gains.push(core.runValue(core.netGainCurrency, reward, cost));
        const median = core.median(gains);
        say(`runmedian ${doubleBits(median)} ${core.runValueText(core.netGainCurrency, median, ',')}`);
    },
    choices(words) {
        if (settingChoices.length === 0)
            settingChoices.push(...core.settingChoices());
        const setting = settingChoices.shift();
        say(`choices [${setting.label}]` + setting.choices.map((c) => ` ${c.value}=[${escaped(c.text)}]`).join(''));
    },
    whole(words, line) {
        const [text] = bracketed(line);
        const number = core.readWholeNumber(text);
        say(`whole [${escaped(text)}] ${number === null ? 'none' : number}`);
    },
    conditions(words) {
        const [chosen, code] = [Number(words[1]), words[2]];
        const c = core.conditionsToPredict(chosen, code);
        say(`conditions ${chosen} ${code} ${b(c.possible)} [${escaped(c.reason)}]`
            + (c.possible ? ` ${c.firstCode} ${c.secondCode} [${escaped(c.firstName)}] [${escaped(c.secondName)}] [${escaped(c.measure)}] ${c.ready}` : ''));
    },
    lessonplan(words) {
        const [i, seed, count] = [Number(words[1]), Number(words[2]), Number(words[3])];
        const routes = [0, 1].map((c) => Array.from({ length: count },
            (_, j) => Array.from({ length: core.measures().length }, (__, m) => (m + 1) * 0.125 + j * 0.5 + c * 0.25 + i)));
        say(`lessonplan ${i} ${seed} ${count} [${escaped(core.lessonPlan(i, seed, routes[0], routes[1], ',').text)}]`);
    },
    ratio(words) {
        const value = floatOfBits(words[1]);
        say(`ratio ${bits(value)} ${core.formatRatio(value, '.')} ${core.formatRatio(value, ',')} ${core.wholeText(value)}`);
    },
    filename(words, line) {
        const [name] = bracketed(line);
        const runFile = core.runFileName(name, 4096, { year: 2026, month: 2, day: 3, hour: 4, minute: 5 });
        say(`filename [${escaped(name)}] [${escaped(core.fileNameSafe(name))}] [${escaped(runFile)}]`);
    },
    saved(words) {
        const offsetMinutes = Number(words[1]);
        say(`saved ${offsetMinutes} ${core.savedTimeText({ year: 2026, month: 12, day: 31, hour: 23, minute: 59, second: 58, offsetMinutes })}`);
    },
    player(words, line) {
        const [name] = bracketed(line);
        playerNames.push(name);
        say(`player [${escaped(name)}] [${escaped(core.storedPlayerName(name))}]`);
    },
};

for (const line of readFileSync(nativePath, 'utf8').split('\n')) {
    const words = line.split(' ');
    handlers[words[0]]?.(words, line);
}
run?.delete();
xrun?.delete();
classResults.delete();
experiments.delete();
process.stdout.write(out.map((line) => line + '\n').join(''));
