// Starts Velquist's WebAssembly module on this page, and says in German what
// keeps it from running and when it has ended. Addresses are relative, so
// the site works under any path of any static host.
"use strict";
(function () {
    const bildschirm = document.getElementById("bildschirm");
    const meldung = document.getElementById("meldung");
    const text = document.getElementById("text");
    const neu = document.getElementById("neu");

    function sagen(satz, wiederOeffnen) {
        text.textContent = satz;
        neu.hidden = !wiederOeffnen;
        meldung.hidden = false;
        bildschirm.hidden = true;
    }
    neu.addEventListener("click", () => location.reload());

    function webglDa() {
        try {
            const leinwand = document.createElement("canvas");
            return !!(leinwand.getContext("webgl2") || leinwand.getContext("webgl"));
        } catch (e) {
            return false;
        }
    }
    if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
        sagen("Dieser Browser kann Velquist nicht ausführen: ihm fehlt WebAssembly.", false);
        return;
    }
    if (!webglDa()) {
        sagen("Dieser Browser kann Velquist nicht ausführen: ihm fehlt WebGL.", false);
        return;
    }

    // Once loaded, the site opens again without a network (sw.js). Where the
    // browser allows no service worker (a page not served over https), it
    // simply loads from the network each time.
    if ("serviceWorker" in navigator) {
        navigator.serviceWorker.register("sw.js").catch(() => {});
    }

    let geendet = false;
    function ende(satz) {
        if (!geendet) {
            geendet = true;
            sagen(satz, true);
        }
    }
    const skript = document.createElement("script");
    skript.src = "velquist.js";
    skript.addEventListener("error", () => sagen("Velquist konnte nicht geladen werden.", true));
    skript.addEventListener("load", () => {
        createQtAppInstance({
            qtContainerElements: [bildschirm],
            locateFile: (datei) => datei,
            onRuntimeInitialized: () => { meldung.hidden = true; },
            onExit: () => ende("Velquist ist geschlossen."),
            onAbort: () => ende("Velquist wurde unerwartet beendet."),
        }).catch(() => ende("Velquist konnte nicht gestartet werden."));
    });
    document.head.appendChild(skript);
})();
