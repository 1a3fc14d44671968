// SPDX-License-Identifier: GPL-3.0-or-later
// Every member flittacore.d.ts declares on the module, a Play and a ClassResults exists in the
// built module, so the page's type check cannot pass over a name the module lacks.
//   node typings.mjs FLITTACORE_JS FLITTACORE_D_TS
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

const [modulePath, typingsPath] = process.argv.slice(2);
const core = await createRequire(import.meta.url)(path.resolve(modulePath))();
const typings = readFileSync(typingsPath, 'utf8');

// The members of one interface: its lines indented by one level that start with a name.
function members(name) {
    const start = typings.indexOf(`export interface ${name} `);
    const end = typings.indexOf('\n}', start);
    if (start < 0 || end < 0) throw new Error(`flittacore.d.ts declares no interface ${name}`);
    return [...typings.slice(start, end).matchAll(/^ {4}(?:readonly )?(\w+)[(:?]/gm)].map((m) => m[1]);
}

const play = new core.Play();
const classResults = new core.ClassResults();
const missing = [
    ...members('FlittaCore').filter((n) => !(n in core)).map((n) => `module.${n}`),
    ...members('Play').filter((n) => !(n in play)).map((n) => `Play.${n}`),
    ...members('ClassResults').filter((n) => !(n in classResults)).map((n) => `ClassResults.${n}`),
];
play.delete();
classResults.delete();
if (missing.length > 0) {
    console.log(`declared in flittacore.d.ts but missing from the module: ${missing.join(', ')}`);
    process.exit(1);
}
