// SPDX-License-Identifier: GPL-3.0-or-later
// The first script of the page, in the syntax of the oldest engines (no arrows, no let):
// if the engine lacks what Flitta needs, or cannot read the scripts after this one, the
// page says so in plain words instead of staying at "Flitta is starting...".
(function () {
    var root = document.documentElement;
    // The shipped language a tag asks for, as the game picks it once it runs ("de-AT", "pt", "zh-Hans").
    function shipped(tag, languages) {
        var parts = String(tag).toLowerCase().replace(/[.@].*$/, '').split(/[-_]/);
        var code = parts[0];
        if (code === 'en')
            return 'en';
        if (code === 'pt')
            code = 'pt_BR';
        if (code === 'zh') {
            var rest = parts.slice(1).join('-');
            if (rest.indexOf('hant') === 0 || rest === 'tw' || rest === 'hk' || rest === 'mo')
                return null;
            code = 'zh_CN';
        }
        return Object.prototype.hasOwnProperty.call(languages, code) ? code : null;
    }
    // The loading line and the too-old message in the language of the link, the stored choice
    // or the browser, before any other script can run; English where a text has no translation.
    function firstTexts() {
        var languages;
        try {
            languages = JSON.parse(document.getElementById('flitta-first-texts').textContent);
        } catch (e) {
            return;
        }
        var tags = [];
        var link = /(?:^#|&)lang=([^&]*)/.exec(location.hash);
        if (link) {
            try {
                tags.push(decodeURIComponent(link[1]));
            } catch (e) {
                tags.push(link[1]);
            }
        }
        try {
            var stored = JSON.parse(window.localStorage.getItem('flitta.settings.v1'));
            for (var key in stored)
                if (key.toLowerCase() === 'language' && typeof stored[key] === 'string')
                    tags.push(stored[key]);
        } catch (e) {
            // no stored choice
        }
        var wanted = navigator.languages || [navigator.language];
        for (var w = 0; w < wanted.length; ++w)
            tags.push(wanted[w]);
        for (var i = 0; i < tags.length; ++i) {
            var code = shipped(tags[i], languages);
            if (code === 'en')
                return;
            if (code !== null) {
                var texts = languages[code];
                var message = document.getElementById('too-old');
                var places = [document.getElementById('loading'), message && message.getElementsByTagName('strong')[0],
                    message && message.getElementsByTagName('p')[1]];
                for (var p = 0; p < places.length; ++p) {
                    if (places[p] && texts[p]) {
                        places[p].textContent = texts[p];
                        places[p].setAttribute('lang', code.replace('_', '-'));
                        places[p].setAttribute('dir', 'auto');
                    }
                }
                return;
            }
        }
    }
    firstTexts();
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
