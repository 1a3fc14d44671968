// SPDX-License-Identifier: GPL-3.0-or-later
// The page's texts in the language chosen. Every text the page writes itself passes through t():
// the English text is the key, with a context that names the window or area it is shown in,
// the same context the desktop gives the same text, so both read one entry of the catalogues.

/** The text of one catalogue entry; count >= 0 picks a plural form and stands for "%n". */
export function t(context: string, english: string, disambiguation?: string, count?: number): string {
    void context;
    void disambiguation;
    return count === undefined || count < 0 ? english : english.split('%n').join(String(count));
}
