// SPDX-License-Identifier: GPL-3.0-or-later
// The page's pictures and sounds travel deflated in base64 inside the one HTML file.
import { unzlibSync } from 'fflate';
import type { PackedPicture } from 'flitta:assets';
import type { Picture } from './raster';

function base64Bytes(text: string): Uint8Array {
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i)
        bytes[i] = binary.charCodeAt(i);
    return bytes;
}

export async function inflate(base64: string): Promise<Uint8Array<ArrayBuffer>> {
    const bytes = base64Bytes(base64);
    // Engines before DecompressionStream (Safari before 16.4) inflate in script.
    if (typeof DecompressionStream !== 'function' || typeof Blob.prototype.stream !== 'function')
        return new Uint8Array(unzlibSync(bytes));
    const stream = new Blob([bytes as BlobPart]).stream().pipeThrough(new DecompressionStream('deflate'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
}

export async function unpackPicture(packed: PackedPicture): Promise<Picture> {
    const bytes = await inflate(packed.rgba);
    return {
        width: packed.width,
        height: packed.height,
        pixels: new Uint32Array(bytes.buffer, bytes.byteOffset, packed.width * packed.height),
    };
}
