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
const optionsText = (o) => `${b(o.costBenefit)} ${b(o.displaySummary)} ${b(o.randomSounds)} ${b(o.soundAfter15)} ${o.separator}`;
// A flight ticked to its end: its steps, a hash of every step and the bee afterwards.
function flightText(play) {
    let hash = 2166136261;
    let steps = 0;
    for (let step = play.tick(); step !== null; step = play.tick()) {
        ++steps;
        for (const v of [step.erased.x, step.erased.y, step.erasedFrame, step.bee.x, step.bee.y, step.wingFrame,
            step.repairs[0], step.repairs[1], step.last ? 1 : 0])
            hash = Math.imul(hash ^ v, 16777619) >>> 0;
    }
    const bee = play.bee();
    return `${steps} ${hash} ${play.tickCount()} ${bee.x} ${bee.y} ${bee.wingFrame}`;
}
function bookingText(k) {
    return `[${escaped(k.line)}] ${k.totalReward} ${k.totalCost} [${k.ratio}]` + k.closing.map((l) => ` [${escaped(l)}]`).join('') +
        ` | [${escaped(k.announcement)}] ${k.randomCue} ${b(k.endOfRunCue)}`;
}
const Directions = ['Left', 'Right', 'Up', 'Down'];
// A press as the native program made it: its options come with its line.
function playPress(play, prefix, words, log) {
    const [px, py, n] = [Number(words[1]), Number(words[2]), Number(words[3])];
    const options = { costBenefit: words[4] === '1', displaySummary: words[5] === '1', randomSounds: words[6] === '1',
        soundAfter15: words[7] === '1', separator: words[8] };
    const noticeDue = play.endOfRunNoticeDue();
    const under = play.flowerAt(px, py);
    const offer = under !== 0 ? ` offer ${play.rewardOf(under)} ${play.costFromBee(under)} [${escaped(play.flowerDescription(under))}]` : '';
    const takeoff = play.press(px, py, options);
    const head = `${prefix}press ${px} ${py} ${n} ${optionsText(options)} ${b(noticeDue)} ${under}${offer}`;
    if (takeoff === null) {
        say(`${head} refused`);
        return;
    }
    const record = takeoff.visit;
    say(`${head} visit ${recordText(record)} steps ${takeoff.steps}`);
    say(`${prefix}line ${escaped(takeoff.line)} | ${escaped(core.visitLine(record, true, ','))} | ` +
        escaped(core.visitLine(record, false, '.')));
    const again = play.press(px, py, options) !== null;
    const early = play.land(options) !== null;
    say(`${prefix}again ${b(again)} ${b(play.flying())} ${b(early)}`);
    say(`${prefix}flight ${flightText(play)}`);
    const booking = play.land(options);
    const twice = play.land(options) !== null;
    say(`${prefix}booked ${booking === null ? 'none' : bookingText(booking)} ${b(twice)} ${play.lastFlower()} ` +
        `${b(play.visited(record.index))} ${play.flowerNearestBee()}`);
    say(`${prefix}totals ${play.visitCount()} ${bits(play.totalReward())} ${bits(play.totalCost())} ${bits(play.rewardCostRatio())} ` +
        b(play.runOver()));
    if (booking !== null)
        log.push(core.visitLine(record, true, '.'));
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
let gamblePredictions = [];
// The meadow under an experiment being checked, known by its code alone.
let xcode = '';
let xrules = null;
const xplay = new core.Play();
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
const play = new core.Play();
let log = [];
let resultCode = '';
const classResults = new core.ClassResults();
// The settings' choices, taken one a line.
const settingChoices = [];
// The net gains of the run figures so far, whose median follows each.
const gains = [];

const handlers = {
    bee(words) {
        const frame = Number(words[1]);
        say(`bee ${frame}` + core.beeFrame(frame).map((p) => ` ${p.dx},${p.dy},${p.colour}`).join(''));
    },
    proof(words) {
        proofSeconds = Number(words[1]);
        say(`proof ${words[1]}`);
    },
    field(words) {
        seed = Number(words[1]);
        const code = core.encodeFieldCode(seed);
        const decoded = core.decodeFieldCode(code);
        say(`field ${seed} ${code} ${b(decoded.ok)} ${decoded.seed}`);
        play.start(seed);
        const layout = play.layout;
        say(`layout ${layout.beeX} ${layout.beeY}` + layout.flowers.map((f) => ` ${f.x},${f.y},${f.species},${f.reward}`).join(''));
        log = [core.logHeader(true)];
    },
    cursor(words) {
        const [k, d] = [Number(words[1]), Number(words[2])];
        say(`cursor ${k} ${d} ${play.cursorMove(k, Directions[d])}`);
    },
    press(words) {
        playPress(play, '', words, log);
    },
    summaries() {
        let text = 'summaries';
        for (const summary of [true, false])
            for (const ratio of [true, false])
                text += core.runSummaryLines(play.totalReward(), play.totalCost(), play.rewardCostRatio(), summary, ratio, ',')
                    .map((line) => ` [${escaped(line)}]`).join('');
        say(text);
        if (play.endOfRunNoticeDue())
            log.push(...core.runSummaryLines(play.totalReward(), play.totalCost(), play.rewardCostRatio(), true, true, '.'));
    },
    route() {
        const route = play.route();
        say(`route ${joined(route)} ${b(play.endOfRunNoticeDue())}`);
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
        const file = core.composeRunFile({ seed, player, saved, version, flowers: play.route() },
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
        play.start(seed);
        const taken = play.press(px, py, {}) !== null;
        play.tick();
        play.tick();
        play.start(seed);
        let line = `reset ${px} ${py} ${b(taken)} ${b(play.flying())} ${b(play.tick() !== null)} ${b(play.land({}) !== null)} ` +
            `${play.visitCount()} ${play.bee().x} ${play.bee().y} ${b(play.press(px, py, {}) !== null)}`;
        play.tick();
        play.abandon();
        line += ` ${b(play.flying())} ${play.visitCount()} ${play.bee().x} ${play.bee().y} ${b(play.press(px, py, {}) !== null)}`;
        say(line);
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
        xplay.start(xcode);
        const layout = core.layOutField(xcode);
        say(`xlayout ${layout.beeX} ${layout.beeY} ${xplay.layout.visitsPerRun}` +
            layout.flowers.map((f) => ` ${f.x},${f.y},${f.species},${f.reward}`).join(''));
        xlog = [core.logHeader(true)];
    },
    xpress(words) {
        playPress(xplay, 'x', words, xlog);
    },
    xroute() {
        if (xplay.endOfRunNoticeDue())
            xlog.push(...core.runSummaryLines(xplay.totalReward(), xplay.totalCost(), xplay.rewardCostRatio(), true, true, '.'),
                ...core.experimentLines(xplay.rules, xplay.totalReward(), xplay.totalCost(), true));
        const route = xplay.route();
        const scored = core.scoreRoute(xcode, route);
        say(`xroute ${joined(route)} ${b(xplay.endOfRunNoticeDue())} ${scored === null ? 'refused' : routeText(scored)}`);
        say('xsteps' + core.routeSteps(xcode, route).map((s) =>
            ` ${s.flower},${s.reward},${s.cost},${s.totalReward},${s.totalCost}`).join(''));
        say(`xmeasures ${measuresText(core.measureRoute(xcode, route))}`);
        const stays = core.staysOf(xcode, route);
        say('xstays' + stays.map((t) => ` ${t.patch},${t.firstVisit},${t.visits},${t.reward},${t.travel},${t.cost},${t.givingUp},${b(t.left)}`).join(''));
        const mvt = core.mvtPrediction(xcode);
        const staying = stays.length === 0 ? 0 : stays.reduce((sum, t) => sum + t.visits, 0) / stays.length;
        say(`xmvt ${doubleBits(mvt.meanReward)} ${doubleBits(mvt.hopCost)} ${doubleBits(mvt.travelCost)} ${mvt.visitsPerStay} ` +
            `${doubleBits(mvt.rate)} [${escaped(core.mvtComparison(xcode, staying, ','))}]`);
        say('xcurves' + core.stayCurvesOf(xcode, route).map((c) => ` ${c.touch},${doubleBits(c.slope)}:` +
            c.points.map((p) => `${p.cost}/${p.reward};`).join('')).join('') +
            ` [${core.stayTableRows(xcode, route).map((row) => row.join(',')).join('|')}] ${doubleBits(core.visitsPerStay(xcode, route))}`);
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
            saved: savedAt, version: programVersion, flowers: xplay.route() }, xlog.map((l) => l + '\r\n').join(''));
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
    xgamble(words) {
        const code = words[1];
        const gamble = experiments.gamble(code, ',');
        const pupils = gamble.pupils.map((p) => ` [${escaped(p.player)}|${p.shareText}|${p.reward}|${p.met ? 1 : 0}|${p.chanceText}]`).join('');
        const line = core.classGambleLine({ need: gamble.need, met: gamble.met, counted: gamble.pupils.length }, predictions.get(code) ?? null, ',');
        say(`xgamble ${code} ${gamble.need} ${gamble.met}${pupils} [${escaped(line)}]`);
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
    gambleprediction(words) {
        const [code, g] = [words[1], Number(words[2])];
        // The native program prints one line per count; the whole prediction is made at the first.
        if (g === 0)
            gamblePredictions = core.gamblePrediction(code, proofSeconds);
        const p = gamblePredictions[g];
        say(`gambleprediction ${code} ${g} ${b(p.possible)} ${b(p.proven)} ${p.reward} ${p.cost} ${p.favourable} ${p.outcomes}`
            + p.flowers.map((k) => ` ${k}`).join(''));
    },
    gamblereport(words) {
        const code = words[1];
        say(`gamblereport ${code}` + core.gambleReportLines(code, [84, 85, 84, 1, 86, 87, 88], ',').map((line) => ` [${escaped(line)}]`).join(''));
    },
    gamblecurve(words) {
        const code = words[1];
        const curve = core.gambleCurve(code, proofSeconds, ',', null);
        say(`gamblecurve ${code} ${curve.mostLikely} ${curve.bestExpected} ${curve.unproven} [${escaped(curve.summary)}] [${escaped(curve.energyBudget)}]`
            + curve.counts.map((p) => ` ${p.favourable}/${p.outcomes}`).join(''));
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
play.delete();
xplay.delete();
classResults.delete();
experiments.delete();
process.stdout.write(out.map((line) => line + '\n').join(''));
