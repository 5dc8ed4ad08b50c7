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

    if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
        sagen("Dieser Browser kann Velquist nicht ausführen: ihm fehlt WebAssembly.", false);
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
    // While the list has rows, leaving or reloading the page asks first: the
    // list is kept nowhere else (the module sets velquistNachfragen).
    window.addEventListener("beforeunload", (ereignis) => {
        if (window.velquistNachfragen && !geendet) {
            ereignis.preventDefault();
            ereignis.returnValue = "";
        }
    });

    // Qt's loader and the module's own script, one after the other; then
    // Qt's loader starts the module in the page's #bildschirm.
    function laden(datei) {
        return new Promise((fertig, fehlschlag) => {
            const skript = document.createElement("script");
            skript.src = datei;
            skript.addEventListener("load", fertig);
            skript.addEventListener("error", fehlschlag);
            document.head.appendChild(skript);
        });
    }
    laden("qtloader.js").then(() => laden("velquist.js")).then(() => {
        qtLoad({
            locateFile: (datei) => datei,
            qt: {
                containerElements: [bildschirm],
                entryFunction: window.velquist_entry,
                onLoaded: () => { meldung.hidden = true; },
                onExit: (wie) => ende(wie.crashed ? "Velquist wurde unerwartet beendet."
                                                  : "Velquist ist geschlossen."),
            },
        }).catch(() => ende("Velquist konnte nicht gestartet werden."));
    }, () => sagen("Velquist konnte nicht geladen werden.", true));
})();
