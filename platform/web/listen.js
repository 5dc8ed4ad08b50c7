// The page's way back into the program: a listener that hands each event to
// the handler the program registered under `id` (platform/web/Page.cpp).
// Written out here, not made from text at run time, so that the page's
// Content-Security-Policy needs no eval.
Module["platformListener"] = function (id) {
    return function (event) {
        Module["platformEvent"](id, event);
    };
};
