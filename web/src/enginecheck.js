// SPDX-License-Identifier: GPL-3.0-or-later
// The first script of the page, in the syntax of the oldest engines (no arrows, no let):
// if the engine lacks what Flitta needs, or cannot read the scripts after this one, the
// page says so in plain words instead of staying at "Flitta is starting...".
(function () {
    var root = document.documentElement;
    function tooOld() {
        if (root.getAttribute('data-flitta-too-old') === '1')
            return;
        root.setAttribute('data-flitta-too-old', '1');
        var loading = document.getElementById('loading');
        if (loading)
            loading.parentNode.removeChild(loading);
        var message = document.getElementById('too-old');
        if (message)
            message.removeAttribute('hidden');
    }
    function reads(source) {
        try {
            new Function(source);
            return true;
        } catch (e) {
            return false;
        }
    }
    var needs = typeof WebAssembly === 'object' && typeof WebAssembly.instantiate === 'function'
        && typeof Promise === 'function' && typeof Worker === 'function' && typeof Blob === 'function'
        && typeof URL === 'function' && typeof URL.createObjectURL === 'function'
        && typeof TextDecoder === 'function' && typeof Object.fromEntries === 'function'
        && typeof Array.prototype.flat === 'function' && typeof String.prototype.padStart === 'function'
        && typeof window.PointerEvent === 'function' && typeof Element.prototype.append === 'function'
        // Safari 13's syntax: classes, arrows, spread, async functions, Unicode property escapes.
        && reads('class A { m() { return [...arguments]; } } const f = async (x) => { await x; }; return /\\p{L}/u;');
    if (!needs) {
        tooOld();
        return;
    }
    // An engine that cannot read a later script reports a SyntaxError here.
    window.addEventListener('error', function (event) {
        var text = String(event.message || '');
        if ((event.error && event.error.name === 'SyntaxError') || text.indexOf('SyntaxError') >= 0)
            tooOld();
    });
})();
