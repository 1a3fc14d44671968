// SPDX-License-Identifier: GPL-3.0-or-later
// What build.mjs puts into the page's code. The pictures and sounds of the desktop's game
// folder travel beside it, in the page's data blocks #flitta-pictures and #flitta-sounds.
declare module 'flitta:assets' {
    /** A picture of #flitta-pictures: RGBA bytes, deflated (zlib), in base64. */
    export interface PackedPicture {
        width: number;
        height: number;
        rgba: string;
    }
    /** The program's version, as project(Flitta VERSION ...) in CMakeLists.txt writes it. */
    export const version: string;
}
