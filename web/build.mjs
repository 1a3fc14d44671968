// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the browser edition: ONE self-contained flitta.html with the game's core (the
// WebAssembly module), the page's code, the desktop's pictures and sounds and the solvers'
// Workers inside it. Nothing is fetched when the page runs.
//
//   node build.mjs [--out PATH]
//     --out PATH or FLITTA_WEB_OUT      the page to write (default ../build-web/flitta.html)
//     FLITTA_CORE_JS                    the core module (default ../build-web/flittacore.js)
//     FLITTA_GAME_DIR                   the desktop's game folder with the pictures and sounds
//                                       (default ../build/game)
//     FLITTA_LEGEND_DIR                 the Help window's legend pictures (default: the folder
//                                       legend beside the game folder)
//     FLITTA_VERSION                    the program's version (default: project(Flitta VERSION)
//                                       of ../CMakeLists.txt)
//     FLITTA_PO_DIR                     the catalogues, po/LINGUAS and its PO files (default ../po)
import { build } from 'esbuild';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { deflateSync } from 'node:zlib';
import { catalogueScript, shippedCatalogues } from './tools/catalogue.mjs';
import { textsOf } from './tools/extract-texts.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const outIndex = args.indexOf('--out');
const out = resolve(outIndex >= 0 && args[outIndex + 1] ? args[outIndex + 1]
    : process.env.FLITTA_WEB_OUT ?? join(here, '../build-web/flitta.html'));
const coreJs = resolve(process.env.FLITTA_CORE_JS ?? join(here, '../build-web/flittacore.js'));
const gameDir = resolve(process.env.FLITTA_GAME_DIR ?? join(here, '../build/game'));
const legendDir = resolve(process.env.FLITTA_LEGEND_DIR ?? join(gameDir, '../legend'));
// The program's version is written once, in the desktop's CMakeLists.txt: the build hands
// it in (FLITTA_VERSION); a run by hand reads it there.
const version = process.env.FLITTA_VERSION
    ?? /project\(Flitta\s+VERSION\s+([0-9.]+)/.exec(readFileSync(join(here, '../CMakeLists.txt'), 'utf8'))?.[1];
if (version === undefined || !/^[0-9]+(\.[0-9]+)*$/.test(version))
    throw new Error(`The version cannot be read from CMakeLists.txt (${version})`);

const PictureFiles = ['Backgrd.bmp', 'Flitta.bmp', 'f1.bmp', 'f2.bmp', 'f3.bmp', 'f4.bmp', 'f5.bmp', 'f6.bmp'];
const SoundFiles = ['Tada.wav', 'Ding.wav', 'VornScream.wav', 'Hello.wav', 'KespoLaugh.wav', 'Uh-oh.wav', 'Stigma.wav'];
const LegendFiles = ['legend1.png', 'legend2.png', 'legend3.png', 'legend4.png', 'legend5.png', 'legend6.png'];

function readInput(path, what) {
    try {
        return readFileSync(path);
    } catch (error) {
        throw new Error(`${what} ${path} cannot be read (${error.code ?? error.message})`);
    }
}

// The game's bitmaps are uncompressed 24- or 32-bit BMPs; the page gets their pixels as RGBA.
function decodeBmp(bytes, name) {
    const fail = (why) => {
        throw new Error(`${name} is not a bitmap the page can use: ${why}`);
    };
    if (bytes.length < 54 || bytes.toString('latin1', 0, 2) !== 'BM')
        fail('no BMP header');
    const offset = bytes.readUInt32LE(10);
    const headerSize = bytes.readUInt32LE(14);
    if (headerSize < 40)
        fail('old header');
    const width = bytes.readInt32LE(18);
    const rawHeight = bytes.readInt32LE(22);
    const bits = bytes.readUInt16LE(28);
    const compression = bytes.readUInt32LE(30);
    if ((bits !== 24 && bits !== 32) || (compression !== 0 && !(compression === 3 && bits === 32)))
        fail(`${bits} bits, compression ${compression}`);
    const height = Math.abs(rawHeight);
    const stride = Math.ceil((width * bits) / 32) * 4;
    if (width <= 0 || height === 0 || offset + stride * height > bytes.length)
        fail('truncated');
    const rgba = Buffer.alloc(width * height * 4);
    for (let row = 0; row < height; ++row) {
        const from = offset + stride * (rawHeight > 0 ? height - 1 - row : row);
        for (let x = 0; x < width; ++x) {
            const at = from + (x * bits) / 8;
            const to = (row * width + x) * 4;
            rgba[to] = bytes[at + 2];
            rgba[to + 1] = bytes[at + 1];
            rgba[to + 2] = bytes[at];
            rgba[to + 3] = 255;
        }
    }
    return { width, height, rgba: deflateSync(rgba, { level: 9 }).toString('base64') };
}

const pictures = Object.fromEntries(PictureFiles.map((name) => [name, decodeBmp(readInput(join(gameDir, name), 'The picture'), name)]));
const sounds = Object.fromEntries(SoundFiles.map((name) => [name, deflateSync(readInput(join(gameDir, name), 'The sound'), { level: 9 }).toString('base64')]));
const legend = Object.fromEntries(LegendFiles.map((name) => [name, `data:image/png;base64,${readInput(join(legendDir, name), 'The legend picture').toString('base64')}`]));
const core = readInput(coreJs, 'The core module').toString('utf8');
const poDir = resolve(process.env.FLITTA_PO_DIR ?? join(here, '../po'));
const catalogue = catalogueScript(poDir);

// The texts shown before the scripts run: English, and each shipped language's where it has them.
const firstFile = join(here, 'src', 'firsttexts.ts');
const [loadingText, noScriptText, tooOldTitle, tooOldText] = textsOf(readFileSync(firstFile, 'utf8'), firstFile).texts
    .map(({ context, english }) => ({ context, english }));
const firstTranslations = shippedCatalogues(poDir).map(({ code, entries }) => ({
    code,
    texts: [loadingText, noScriptText, tooOldTitle, tooOldText].map(({ context, english }) => entries[`${context}\u0004${english}`]?.[0] ?? null),
}));
const escapeHtml = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
const langTag = (code) => code.replace('_', '-');
const noScript = [`<p>${escapeHtml(noScriptText.english)}</p>`, ...firstTranslations.filter(({ texts }) => texts[1] !== null)
    .map(({ code, texts }) => `<p lang="${langTag(code)}" dir="auto">${escapeHtml(texts[1])}</p>`)].join('\n');
// For the first script: the language's loading line and too-old message, by code.
const firstTexts = Object.fromEntries(firstTranslations.map(({ code, texts }) => [code, [texts[0], texts[2], texts[3]]]));

const assetsPlugin = {
    name: 'flitta-assets',
    setup(b) {
        b.onResolve({ filter: /^flitta:assets$/ }, () => ({ path: 'assets', namespace: 'flitta' }));
        b.onLoad({ filter: /.*/, namespace: 'flitta' }, () => ({
            contents: `export const version = ${JSON.stringify(version)};\n`,
            loader: 'js',
        }));
    },
};

// The oldest engine the page runs on: Safari 13 (iPadOS 13, the oldest iPadOS every iPad
// from the Air 2 on still runs). The core's loader is checked against it by the tests.
const Target = ['safari13', 'chrome80', 'firefox78'];

async function bundle(entry, plugins = [], define = {}) {
    const result = await build({
        entryPoints: [join(here, 'src', entry)],
        bundle: true,
        format: 'iife',
        target: Target,
        minify: true,
        legalComments: 'none',
        write: false,
        plugins,
        define,
        logLevel: 'warning',
    });
    return result.outputFiles[0].text;
}

const page = await bundle('main.ts', [assetsPlugin], { FLITTA_LEGEND: JSON.stringify(legend) });
const worker = await bundle('solverworker.ts');
const classWorker = await bundle('classworker.ts');
const predictWorker = await bundle('predictworker.ts');
const css = readFileSync(join(here, 'src', 'page.css'), 'utf8');

// Runs before any other script, in syntax every engine reads: an engine without what the
// page needs, or one that cannot read the page's scripts, shows the message above instead.
const engineCheck = readFileSync(join(here, 'src', 'enginecheck.js'), 'utf8');

// Text inside a script element must not close it early.
const scriptText = (text) => text.replace(/<\/(script)/gi, '<\\/$1').replace(/<!--/g, '<\\!--');

// The page's policy lets nothing leave it: no address but its own data and blob: URLs.
// embind makes its call wrappers with new Function, hence 'unsafe-eval'.
const html = `<!DOCTYPE html>
<!-- SPDX-License-Identifier: GPL-3.0-or-later -->
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta http-equiv="Content-Security-Policy" content="default-src 'none'; script-src 'unsafe-inline' 'unsafe-eval' 'wasm-unsafe-eval' blob:; worker-src blob:; style-src 'unsafe-inline'; img-src data: blob:; media-src data: blob:; connect-src data: blob:">
<title>Flitta v${version}</title>
<style>
${css}
</style>
</head>
<body>
<p id="loading" role="status">${escapeHtml(loadingText.english)}</p>
<noscript>${noScript}</noscript>
<div id="too-old" role="alert" hidden>
<p><strong>${escapeHtml(tooOldTitle.english)}</strong></p>
<p>${escapeHtml(tooOldText.english)}</p>
</div>
<script id="flitta-first-texts" type="application/json">
${scriptText(JSON.stringify(firstTexts))}
</script>
<script>
${scriptText(engineCheck)}
</script>
<script id="flitta-catalogue">
${scriptText(catalogue)}
</script>
<script id="flittacore">
${scriptText(core)}
</script>
<script id="flitta-pictures" type="application/json">
${scriptText(JSON.stringify(pictures))}
</script>
<script id="flitta-sounds" type="application/json">
${scriptText(JSON.stringify(sounds))}
</script>
<script id="solverworker" type="text/plain">
${scriptText(worker)}
</script>
<script id="classworker" type="text/plain">
${scriptText(classWorker)}
</script>
<script id="predictworker" type="text/plain">
${scriptText(predictWorker)}
</script>
<script>
${scriptText(page)}
</script>
</body>
</html>
`;

mkdirSync(dirname(out), { recursive: true });
writeFileSync(out, html);
console.log(`${out}: ${(html.length / 1024).toFixed(0)} KB`);
