// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures and sounds of the desktop's game folder, put into the page by build.mjs.
declare module 'flitta:assets' {
    /** A picture as RGBA bytes, deflated (zlib), in base64. */
    export interface PackedPicture {
        width: number;
        height: number;
        rgba: string;
    }
    /** "Backgrd.bmp", "Flitta.bmp", "f1.bmp" ... "f6.bmp" */
    export const pictures: Record<string, PackedPicture>;
    /** The wave files, deflated (zlib), in base64, by file name. */
    export const sounds: Record<string, string>;
    /** The program's version, "1.4.2". */
    export const version: string;
}
