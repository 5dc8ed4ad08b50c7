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

    // Where the screen is smaller than the window (a phone, a tablet), the
    // page is laid out as wide as it takes to show the whole window, frame
    // and all, and the browser scales it down to the screen's width: nothing
    // to scroll to the side, and a pinch enlarges it as any page. Desktop
    // browsers ignore this; there the window sits on the page as designed.
    // The module says how large its window is (velquistFenster).
    const ansicht = document.querySelector("meta[name=viewport]");
    function einpassen() {
        const fenster = window.velquistFenster;
        if (!fenster || !ansicht) {
            return;
        }
        const rand = 16;
        // The screen in CSS pixels at a scale of 1, across as it is held.
        let breite = screen.width;
        let hoehe = screen.height;
        if ((breite > hoehe) !== (window.innerWidth > window.innerHeight)) {
            [breite, hoehe] = [hoehe, breite];
        }
        // What of its height the page gets (the browser's bars take the rest).
        hoehe = Math.min(hoehe, window.innerHeight * breite / window.innerWidth);
        const massstab = Math.min(1, breite / (fenster.breite + rand), hoehe / (fenster.hoehe + rand));
        const inhalt = massstab < 1 ? "width=" + Math.ceil(breite / massstab)
                                    : "width=device-width, initial-scale=1";
        if (ansicht.content !== inhalt) {
            ansicht.content = inhalt;
        }
    }
    window.addEventListener("velquistfenster", einpassen);
    window.addEventListener("orientationchange", einpassen);
    window.addEventListener("resize", einpassen);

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
