// Starts Velquist's WebAssembly module on this page, and says in German what
// keeps it from running and when it has ended. Addresses are relative, so
// the site works under any path of any static host.
"use strict";
(function () {
    const meldung = document.getElementById("meldung");
    const text = document.getElementById("text");
    const neu = document.getElementById("neu");

    // The window drawn into the page when the site was built, which the
    // program takes over once it runs (platform/web/Form.cpp): where it
    // cannot run, or has ended, the window goes.
    const gezeichnet = document.querySelector("body > section.form");

    function sagen(satz, wiederOeffnen) {
        if (gezeichnet) {
            gezeichnet.remove();
        }
        text.textContent = satz;
        neu.hidden = !wiederOeffnen;
        meldung.hidden = false;
        if (wiederOeffnen) {
            neu.focus();
        }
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
            // A screen reader is told as the focus lands on "Wieder öffnen",
            // which the text describes (a status made only now went unsaid
            // in Firefox).
            sagen(satz, true);
        }
    }

    // The module's own script reads this when it runs: the page learns when
    // the program has started and when it has ended.
    window.Module = {
        onRuntimeInitialized: () => {
            // The window is on the page once the program's start has run;
            // only then does the message go. Gone first, it took a screen
            // reader's place with it, and Orca moved on to the field the
            // program then focused without saying it.
            setTimeout(() => {
                meldung.hidden = true;
            }, 0);
        },
        onExit: (status) => ende(status === 0 ? "Velquist ist geschlossen."
                                              : "Velquist wurde unerwartet beendet."),
    };
    const skript = document.createElement("script");
    skript.src = "velquist.js";
    skript.addEventListener("error", () => sagen("Velquist konnte nicht geladen werden.", true));
    document.head.appendChild(skript);
    window.addEventListener("error", (ereignis) => {
        if (ereignis.filename && ereignis.filename.endsWith("velquist.js")) {
            ende("Velquist wurde unerwartet beendet.");
        }
    });
})();
