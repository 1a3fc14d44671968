// SPDX-License-Identifier: GPL-3.0-or-later
// The texts the page shows before its scripts run, or without them: the build writes them into
// the page with every shipped language's translation, and the first script picks one.
// This t only marks them as entries of the catalogue; the build reads them from this file.
const t = (_context: string, english: string): string => english;

export const FirstTexts = [
    t('Page', 'Flitta is starting...'),
    t('Page', 'Flitta needs JavaScript switched on.'),
    t('Page', 'This browser cannot run Flitta.'),
    t('Page', 'Flitta needs Safari 13 (iPadOS 13) or newer, or a recent Chrome, Edge or Firefox, with JavaScript and WebAssembly '
        + 'switched on.\nOn an iPad, update iPadOS under Settings, General, Software Update; Lockdown Mode switches WebAssembly off.'),
];
