// SPDX-License-Identifier: GPL-3.0-or-later
// Prints every t() call of the page's sources (web/src) as a plain script of
//   qsTranslate("Context", "English");            or, with a disambiguation or a count,
//   qsTranslate("Context", "English", "disambiguation", n);
// lines, which lupdate reads (it cannot read TypeScript modules), so the page's texts join
// the desktop's in one pass over the PO files. A t() whose context or text is no literal
// is refused: its entry could not be found.
//   node web/tools/extract-texts.mjs [SOURCE_DIR] > page-texts.js
import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import ts from 'typescript';

const here = dirname(fileURLToPath(import.meta.url));

// A literal, or literals joined by +, as a long text is written over several lines.
function literal(node) {
    if (ts.isStringLiteral(node) || ts.isNoSubstitutionTemplateLiteral(node))
        return node.text;
    if (ts.isParenthesizedExpression(node))
        return literal(node.expression);
    if (ts.isBinaryExpression(node) && node.operatorToken.kind === ts.SyntaxKind.PlusToken) {
        const left = literal(node.left);
        const right = literal(node.right);
        return left === null || right === null ? null : left + right;
    }
    return null;
}

/** The t() calls of one source text: { context, english, disambiguation, plural, line } or a refusal. */
export function textsOf(sourceText, fileName) {
    const source = ts.createSourceFile(fileName, sourceText, ts.ScriptTarget.Latest, true, ts.ScriptKind.TS);
    const texts = [];
    const refusals = [];
    const visit = (node) => {
        if (ts.isCallExpression(node) && ts.isIdentifier(node.expression) && node.expression.text === 't') {
            const line = source.getLineAndCharacterOfPosition(node.getStart(source)).line + 1;
            const [context, english, disambiguation, count] = node.arguments;
            const values = [context, english].map((argument) => (argument === undefined ? null : literal(argument)));
            const disambiguationText = disambiguation === undefined || disambiguation.kind === ts.SyntaxKind.UndefinedKeyword
                || (ts.isIdentifier(disambiguation) && disambiguation.text === 'undefined') ? undefined : literal(disambiguation);
            if (values.includes(null) || disambiguationText === null)
                refusals.push(`${fileName}:${line}: t() needs literal texts, not ${node.getText(source)}`);
            else
                texts.push({ context: values[0], english: values[1], disambiguation: disambiguationText, plural: count !== undefined, line });
        }
        ts.forEachChild(node, visit);
    };
    visit(source);
    return { texts, refusals };
}

const quote = (text) => JSON.stringify(text);

/** The script lupdate reads, for these texts. */
export function scriptOf(texts) {
    return texts.map(({ context, english, disambiguation, plural }) => {
        const args = [quote(context), quote(english)];
        if (disambiguation !== undefined || plural)
            args.push(disambiguation === undefined ? 'null' : quote(disambiguation));
        if (plural)
            args.push('n');
        return `qsTranslate(${args.join(', ')});\n`;
    }).join('');
}

function sourceFiles(dir) {
    return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
        const path = join(dir, entry.name);
        if (entry.isDirectory())
            return sourceFiles(path);
        return /\.ts$/.test(entry.name) && !/\.d\.ts$/.test(entry.name) ? [path] : [];
    }).sort();
}

if (process.argv[1] !== undefined && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    const dir = resolve(process.argv[2] ?? join(here, '../src'));
    const all = [];
    const refused = [];
    for (const file of sourceFiles(dir)) {
        const { texts, refusals } = textsOf(readFileSync(file, 'utf8'), relative(process.cwd(), file));
        all.push(...texts);
        refused.push(...refusals);
    }
    if (refused.length > 0) {
        process.stderr.write(`${refused.join('\n')}\n`);
        process.exit(1);
    }
    process.stdout.write(`// The page's texts, for lupdate (made by web/tools/extract-texts.mjs).\n${scriptOf(all)}`);
}
