'use strict';
// Starts Conversor: checks that the browser can run it, prepares the
// module (conversor.js, the next script of the page) and says so in the
// page when it cannot run, so the page is never blank.
// Registers the service worker that keeps the files for offline use; the
// browser asks the server for it on every visit, past its HTTP cache, so
// that a new version is found at once.
(function () {
  const root = document.documentElement;

  function fail(message) {
    root.dataset.state = 'failed';
    document.getElementById('loading').hidden = true;
    const notice = document.getElementById('failure');
    notice.textContent = message;
    notice.hidden = false;
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('Este navegador no puede ejecutar Conversor: le falta WebAssembly. '
         + 'Ábralo en una versión reciente de Chrome, Edge, Firefox o Safari.');
    return;
  }

  // conversor.wasm at the address the page gives it, which carries the
  // version of its content, so that a browser that kept an older one
  // fetches it again; the page's head has started compiling it.
  const wasmAddress = document.querySelector('link[rel="preload"][as="fetch"]').getAttribute('href');
  const fileFailed = (file) => fail('Conversor no se pudo cargar (' + file
                                    + '). Compruebe la conexión y recargue la página.');
  const moduleFailed = () => fileFailed('conversor.wasm');

  // The program reads the language's decimal sign when it first converts;
  // Intl's first use loads the language's data, 30 to 100 ms, done as the
  // user starts typing or tapping rather than at the start.
  const warmIntl = () => {
    for (const type of ['keydown', 'pointerdown']) document.removeEventListener(type, warmIntl, true);
    setTimeout(() => {
      try { new Intl.NumberFormat(navigator.language).formatToParts(1.5); } catch (error) { /* the program says */ }
    });
  };
  for (const type of ['keydown', 'pointerdown']) document.addEventListener(type, warmIntl, true);

  // Set once conversor.js has started the program (emscripten's preInit).
  let glueRan = false;

  window.Module = {
    preInit: [() => { glueRan = true; }],
    locateFile: (path, directory) => directory + (path === 'conversor.wasm' ? wasmAddress : path),
    instantiateWasm: (imports, instantiated) => {
      window.conversorModule.then((module) => WebAssembly.instantiate(module, imports)
        .then((instance) => instantiated(instance, module)))
        .catch((error) => {
          console.warn('conversor.wasm:', error);
          moduleFailed();
        });
      return {};
    },
    // main() has shown the main window when this runs.
    postRun: [() => {
      if (root.dataset.state === 'loading') {
        root.dataset.state = 'ready';
        document.getElementById('loading').hidden = true;
      }
    }],
    onAbort: () => moduleFailed(),
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };

  // A script that cannot be loaded says so on itself, not on the window.
  window.addEventListener('error', (event) => {
    if (event.target instanceof HTMLScriptElement) {
      fileFailed(event.target.getAttribute('src'));
    }
  }, true);

  // A deferred script whose fetch failed may report it before this script
  // ran (Firefox does), and a glue that loaded but threw reports nothing
  // on itself: once everything has loaded, a glue that never started the
  // program means it could not be loaded.
  window.addEventListener('load', () => {
    if (root.dataset.state === 'loading' && !glueRan) {
      const glue = document.querySelector('script[src^="conversor.js"]');
      fileFailed(glue ? glue.getAttribute('src') : 'conversor.js');
    }
  });

  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' })
      .catch((error) => console.warn('service worker:', error));
  }
})();
