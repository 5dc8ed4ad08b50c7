// Run at build time under node (web/site.cmake):
//     node vorzeichnen.js MODULE_SCRIPT PAGE STYLESHEET
// starts the built module on a page made of PAGE (the site's index.html)
// in domino's DOM, and writes the window it builds into PAGE, where the
// program will put it, and the places of its controls into STYLESHEET (the
// site's velquist.css: the page's policy allows no style written in its
// markup, only what a script sets): the browser shows the window with the page's own
// first frame, as a plain page shows its form, and the module, once it
// runs, takes its elements over as they are (platform/web/Page.cpp),
// with what was typed meanwhile and the keyboard where it was. The markup comes from the program
// itself, so nothing of the window is written twice. The font the program
// adds is fetched from the page's start (a preload), where the browser
// would otherwise ask for it only once the module runs.
"use strict";
const fs = require("fs");
const path = require("path");
const vm = require("vm");
const domino = require("domino");

const [modul, seite, stil] = process.argv.slice(2);
const html = fs.readFileSync(seite, "utf8");
const STELLE = "<!-- The program puts its window, a region of the page, before this. -->";
if (!html.includes(STELLE)) {
    throw new Error(`${seite} has no place for the window (${STELLE})`);
}
const fenster = domino.createWindow(html, "https://velquist.invalid/");
const dokument = fenster.document;

// What domino lacks of the DOM the program uses.
const Element = Object.getPrototypeOf(Object.getPrototypeOf(dokument.createElement("p")));
const Knoten = (x) => (typeof x === "string" ? dokument.createTextNode(x) : x);
const setzen = (name, wert) => Object.defineProperty(Element, name, { value: wert, writable: true });
setzen("append", function (...kinder) { for (const k of kinder) this.appendChild(Knoten(k)); });
setzen("prepend", function (...kinder) {
    const erstes = this.firstChild;
    for (const k of kinder) this.insertBefore(Knoten(k), erstes);
});
Object.defineProperty(Element, "isConnected", {
    get() { return dokument.documentElement.contains(this); },
});
// Attributes the page reads that domino keeps as plain properties.
Object.defineProperty(Element, "spellcheck", {
    get() { return this.getAttribute("spellcheck") !== "false"; },
    set(wert) { this.setAttribute("spellcheck", wert ? "true" : "false"); },
});
// The control the program gives the keyboard has it from the page's start.
// Each element is numbered in the order the program made it: in the
// browser the program takes the drawn elements over by these numbers, as
// it makes the same ones again (platform/web/Page.cpp).
let fokus = null;
let nummer = 0;
const erzeugen = dokument.createElement.bind(dokument);
dokument.createElement = (art) => {
    const e = erzeugen(art);
    e.setAttribute("data-v", String(nummer++));
    Object.defineProperty(e, "focus", { value: () => { fokus = e; } });
    return e;
};
Object.defineProperty(dokument, "activeElement", { get: () => fokus || dokument.body });

const schriften = [];
class FontFace {
    constructor(familie, quelle) {
        this.familie = familie;
        this.adresse = /url\("?([^")]*)"?\)/.exec(quelle)[1];
    }
    load() { return new Promise(() => {}); }
}
dokument.fonts = { add: (s) => schriften.push(s) };
fenster.addEventListener = () => {};

let fertig = null;
const laufen = new Promise((gut) => { fertig = gut; });
const umgebung = {
    window: fenster, document: dokument, self: fenster, location: fenster.location,
    navigator: { userAgent: "node" }, FontFace, console, TextDecoder, Array, parseFloat,
    setTimeout, clearTimeout, performance,
    // The module and nothing else from the network; compiled from its bytes
    // (no streaming: there is no network response here).
    WebAssembly: { ...Object.fromEntries(Object.getOwnPropertyNames(WebAssembly).map((n) => [n, WebAssembly[n]])),
                   instantiateStreaming: undefined, compileStreaming: undefined },
    fetch: (adresse) => Promise.resolve({
        ok: true,
        arrayBuffer: () => Promise.resolve(fs.readFileSync(path.join(path.dirname(modul), adresse))),
    }),
    // The program's start runs right after this, in the same task.
    Module: { onRuntimeInitialized: () => setTimeout(fertig, 0), onExit: () => {} },
};
umgebung.globalThis = umgebung;
vm.createContext(umgebung);
vm.runInContext(fs.readFileSync(modul, "utf8"), umgebung, { filename: modul });

const zeit = setTimeout(() => { throw new Error("the module did not start within 30 s"); }, 30000);
laufen.then(() => {
    clearTimeout(zeit);
    const region = dokument.body.firstElementChild;
    if (!region || region.tagName !== "SECTION" || !region.id) {
        throw new Error("the program put no window on the page");
    }
    if (fokus) {
        fokus.setAttribute("autofocus", "");
    }
    // Each element's style as a rule of its own, found by its id or by its
    // place below the nearest element with one.
    const regeln = [];
    const auswahl = (e) => {
        if (e.id) return `#${e.id}`;
        const stelle = Array.prototype.indexOf.call(e.parentElement.children, e) + 1;
        return `${auswahl(e.parentElement)} > ${e.tagName.toLowerCase()}:nth-child(${stelle})`;
    };
    for (const e of [region, ...region.querySelectorAll("[style]")]) {
        if (e.getAttribute("style")) {
            regeln.push(`${auswahl(e)} { ${e.getAttribute("style")} }`);
        }
        e.removeAttribute("style");
    }
    fs.appendFileSync(stil, "\n/* The window's controls at their places, for the page's first frame\n" +
                      "   (web/vorzeichnen.js). */\n" + regeln.join("\n") + "\n");
    let neu = html.replace(STELLE, region.outerHTML + "\n" + STELLE);
    const kopf = schriften.map((s) => `<link rel="preload" href="${s.adresse}" as="font" type="font/ttf" crossorigin>\n`);
    neu = neu.replace("</head>", kopf.join("") + "</head>");
    fs.writeFileSync(seite, neu);
    process.exit(0);
});
