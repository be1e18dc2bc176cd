'use strict';
// Firefox for the page's browser tests: puppeteer-core drives Firefox over
// WebDriver BiDi, as Debian has no geckodriver for Selenium. Reads one JSON
// request a line on its standard input, {id, command, params}, and writes
// one answer a line, {id, value} or {id, error: {kind, message}};
// ../firefox_driver.py speaks it and gives the tests Selenium's calls.
//
//   CONVERSOR_PUPPETEER=build-web/npm/firefox node driver.js
//
// CONVERSOR_PUPPETEER is the folder scripts/npm-ci.sh installed this
// folder's lock file into; CONVERSOR_FIREFOX the browser to run.
const path = require('path');
const readline = require('readline');
const { createRequire } = require('module');

const modules = process.env.CONVERSOR_PUPPETEER;
if (!modules) {
  process.stderr.write('driver.js: CONVERSOR_PUPPETEER names no folder holding puppeteer-core\n');
  process.exit(2);
}
const puppeteer = createRequire(path.resolve(modules) + path.sep)('puppeteer-core');

let browser = null;
let page = null;
// Where the pointer was left, for moves from it (WebDriver's origin
// "pointer"), and which buttons it holds.
let pointer = { x: 0, y: 0 };
let pressed = new Set();

class Failure extends Error {
  constructor(kind, message) {
    super(message);
    this.kind = kind;
  }
}

// ---- Scripts in the page ----------------------------------------------

// The page's element for a reference firefox_driver.py hands out: its id,
// or a CSS selector; a reference comes as WebDriver writes one.
const ELEMENT_KEY = 'element-6066-11e4-a52e-4f735466cecf';
const PROLOGUE = `
  const elementKey = ${JSON.stringify(ELEMENT_KEY)};
  const find = (reference) => {
    const found = reference.startsWith('id:') ? document.getElementById(reference.slice(3))
                                              : document.querySelector(reference.slice(4));
    if (!found) throw new Error('no such element: ' + reference);
    return found;
  };
  const resolve = (value) => {
    if (Array.isArray(value)) return value.map(resolve);
    if (value && typeof value === 'object') {
      if (typeof value[elementKey] === 'string') return find(value[elementKey]);
      return Object.fromEntries(Object.entries(value).map(([key, item]) => [key, resolve(item)]));
    }
    return value;
  };
  const args = Array.prototype.map.call(arguments, resolve);
`;

// A function whose source is made here, not in the page: the page's own
// rules on eval never apply to it. `body` is a script as Selenium takes
// it: its arguments in `arguments`, an async one's callback last.
function scriptFunction(body, isAsync, timeout) {
  const call = `(function () {\n${body}\n}).apply(window, args)`;
  const source = isAsync
    ? `${PROLOGUE}
       return new Promise((resolve, reject) => {
         const timer = setTimeout(() => reject(new Error('script timeout')), ${timeout});
         args.push((value) => { clearTimeout(timer); resolve(value); });
         ${call};
       });`
    : `${PROLOGUE}\n return ${call};`;
  try {
    // eslint-disable-next-line no-new-func
    return new Function(source);
  } catch (error) {
    throw new Failure('javascript', `the script does not compile: ${error.message}`);
  }
}

async function runScript({ body, args, async: isAsync, timeout }) {
  const script = scriptFunction(body, isAsync, timeout);
  const answer = page.evaluate(script, ...args);
  // The page's own timer ends an async script; this one ends any script,
  // the page's event loop blocked too.
  let timer;
  const expiry = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Failure('timeout', `script timeout after ${timeout} ms`)), timeout + 5000);
  });
  try {
    const value = await Promise.race([answer, expiry]);
    return value === undefined ? null : value;
  } catch (error) {
    if (error instanceof Failure) throw error;
    if (/script timeout/.test(error.message)) throw new Failure('timeout', error.message);
    throw new Failure('javascript', error.message);
  } finally {
    clearTimeout(timer);
  }
}

async function inPage(fn, ...args) {
  try {
    return await page.evaluate(fn, ...args);
  } catch (error) {
    throw new Failure(/no such element/.test(error.message) ? 'no such element' : 'javascript', error.message);
  }
}

// ---- Input -------------------------------------------------------------

// WebDriver's keys (Selenium's Keys) by puppeteer's names.
const KEYS = {
  '\uE003': 'Backspace', '\uE004': 'Tab', '\uE006': 'Enter', '\uE007': 'Enter', '\uE008': 'Shift',
  '\uE009': 'Control', '\uE00A': 'Alt', '\uE00C': 'Escape', '\uE00D': ' ', '\uE00E': 'PageUp',
  '\uE00F': 'PageDown', '\uE010': 'End', '\uE011': 'Home', '\uE012': 'ArrowLeft', '\uE013': 'ArrowUp',
  '\uE014': 'ArrowRight', '\uE015': 'ArrowDown', '\uE017': 'Delete', '\uE03D': 'Meta',
};
// F1 to F12.
for (let n = 1; n <= 12; n++) KEYS[String.fromCharCode(0xE030 + n)] = 'F' + n;

function keyName(value) {
  if (KEYS[value]) return KEYS[value];
  if (/[\uE000-\uF8FF]/.test(value)) throw new Failure('driver', `no key for U+${value.codePointAt(0).toString(16)}`);
  return value;
}

// An element's in-view centre point, as WebDriver takes an element
// origin from: the middle of its first box's part inside the viewport.
async function inViewCentre(reference) {
  return inPage((reference) => {
    const element = reference.startsWith('id:') ? document.getElementById(reference.slice(3))
                                                : document.querySelector(reference.slice(4));
    if (!element) throw new Error('no such element: ' + reference);
    const box = element.getClientRects()[0];
    if (!box) throw new Error('the element is not shown: ' + reference);
    const left = Math.max(0, box.left), right = Math.min(innerWidth, box.right);
    const top = Math.max(0, box.top), bottom = Math.min(innerHeight, box.bottom);
    return { x: Math.floor((left + right) / 2), y: Math.floor((top + bottom) / 2) };
  }, reference);
}

async function target(action) {
  const origin = action.origin ?? 'viewport';
  const x = action.x ?? 0;
  const y = action.y ?? 0;
  if (origin === 'viewport') return { x, y };
  if (origin === 'pointer') return { x: pointer.x + x, y: pointer.y + y };
  if (origin && typeof origin[ELEMENT_KEY] === 'string') {
    const centre = await inViewCentre(origin[ELEMENT_KEY]);
    return { x: centre.x + x, y: centre.y + y };
  }
  throw new Failure('driver', `no pointer origin ${JSON.stringify(origin)}`);
}

const BUTTONS = ['left', 'middle', 'right', 'back', 'forward'];

async function pointerAction(source, action) {
  const touch = (source.parameters || {}).pointerType === 'touch';
  switch (action.type) {
  case 'pause':
    return;
  case 'pointerMove': {
    const to = await target(action);
    if (touch) {
      if (pressed.has('touch')) await page.touchscreen.touchMove(to.x, to.y);
    } else {
      await page.mouse.move(to.x, to.y);
    }
    pointer = to;
    return;
  }
  case 'pointerDown':
    if (touch) {
      await page.touchscreen.touchStart(pointer.x, pointer.y);
      pressed.add('touch');
    } else {
      await page.mouse.down({ button: BUTTONS[action.button ?? 0] });
      pressed.add(action.button ?? 0);
    }
    return;
  case 'pointerUp':
    if (touch) {
      await page.touchscreen.touchEnd();
      pressed.delete('touch');
    } else {
      await page.mouse.up({ button: BUTTONS[action.button ?? 0] });
      pressed.delete(action.button ?? 0);
    }
    return;
  default:
    throw new Failure('driver', `no pointer action ${action.type}`);
  }
}

async function keyAction(action) {
  switch (action.type) {
  case 'pause':
    return;
  case 'keyDown':
    return page.keyboard.down(keyName(action.value));
  case 'keyUp':
    return page.keyboard.up(keyName(action.value));
  default:
    throw new Failure('driver', `no key action ${action.type}`);
  }
}

// WebDriver's actions, as Selenium's ActionChains sends them: tick by tick,
// each source's action of a tick in the order the sources come.
async function performActions({ actions }) {
  const ticks = Math.max(0, ...actions.map((source) => source.actions.length));
  for (let tick = 0; tick < ticks; ++tick) {
    for (const source of actions) {
      const action = source.actions[tick];
      if (!action) continue;
      if (action.type === 'pause' && action.duration) {
        await new Promise((done) => setTimeout(done, action.duration));
        continue;
      }
      if (source.type === 'key') await keyAction(action);
      else if (source.type === 'pointer') await pointerAction(source, action);
      else if (source.type !== 'none') throw new Failure('driver', `no input source ${source.type}`);
    }
  }
  return null;
}

// A click as WebDriver's element click makes it: the element scrolled into
// view when its centre is not, refused when something else lies over that
// centre, then the mouse pressed and released there.
async function clickElement({ reference }) {
  const centre = await inPage((reference) => {
    const element = reference.startsWith('id:') ? document.getElementById(reference.slice(3))
                                                : document.querySelector(reference.slice(4));
    if (!element) throw new Error('no such element: ' + reference);
    const inView = () => {
      const box = element.getClientRects()[0];
      if (!box) return null;
      const left = Math.max(0, box.left), right = Math.min(innerWidth, box.right);
      const top = Math.max(0, box.top), bottom = Math.min(innerHeight, box.bottom);
      if (left >= right || top >= bottom) return null;
      return { x: Math.floor((left + right) / 2), y: Math.floor((top + bottom) / 2) };
    };
    if (!inView()) element.scrollIntoView({ behavior: 'instant', block: 'end', inline: 'nearest' });
    const point = inView();
    if (!point) return { error: 'the element is not shown' };
    const hit = document.elementFromPoint(point.x, point.y);
    if (hit !== element && !element.contains(hit)) {
      const name = hit ? (hit.id ? '#' + hit.id : hit.tagName) : 'nothing';
      return { error: `element click intercepted: ${name} lies over the element at ${point.x}, ${point.y}` };
    }
    return point;
  }, reference);
  if (centre.error) throw new Failure(/intercepted/.test(centre.error) ? 'intercepted' : 'not interactable', centre.error);
  await page.mouse.click(centre.x, centre.y);
  pointer = centre;
  return null;
}

// ---- The browser ---------------------------------------------------------

async function launch({ executable, width, height, prefs, timeout }) {
  browser = await puppeteer.launch({
    browser: 'firefox',
    protocol: 'webDriverBiDi',
    executablePath: executable,
    headless: true,
    // The window's own size: the viewport is emulated only when asked.
    defaultViewport: null,
    args: [`--width=${width}`, `--height=${height}`],
    extraPrefsFirefox: prefs,
    timeout,
  });
  // A tab of its own: the one Firefox opens with never has the focus, and
  // keys on a button there do not press it.
  const opened = await browser.pages();
  page = await browser.newPage();
  for (const other of opened) await other.close();
  page.setDefaultTimeout(timeout);
  page.setDefaultNavigationTimeout(timeout);
  return { version: await browser.version() };
}

async function viewport(params) {
  // Touch stays as the browser has it: Firefox's WebDriver BiDi cannot
  // change it, and puppeteer would reload the page for the attempt.
  await page.setViewport(params ? { ...params, hasTouch: false, isMobile: false } : null);
  return null;
}

const COMMANDS = {
  launch,
  get: async ({ url }) => {
    await page.goto(url, { waitUntil: 'load' });
    return null;
  },
  script: runScript,
  exists: async ({ reference }) => inPage((reference) => {
    const element = reference.startsWith('id:') ? document.getElementById(reference.slice(3))
                                                : document.querySelector(reference.slice(4));
    return !!element;
  }, reference),
  click: clickElement,
  actions: performActions,
  releaseActions: async () => {
    for (const button of pressed) {
      if (button === 'touch') await page.touchscreen.touchEnd();
      else await page.mouse.up({ button: BUTTONS[button] });
    }
    pressed = new Set();
    return null;
  },
  viewport,
  // The page as shown, or whole down to its end, as a PNG in base64.
  screenshot: async ({ fullPage }) => page.screenshot({ encoding: 'base64', fullPage: !!fullPage }),
  userAgent: async ({ userAgent }) => {
    await page.setUserAgent(userAgent);
    return null;
  },
  addPreload: async ({ source }) => {
    const { identifier } = await page.evaluateOnNewDocument(source);
    return identifier;
  },
  removePreload: async ({ identifier }) => {
    await page.removeScriptToEvaluateOnNewDocument(identifier);
    return null;
  },
  quit: async () => {
    if (browser) await browser.close();
    browser = null;
    return null;
  },
};

async function answer(request) {
  const command = COMMANDS[request.command];
  try {
    if (!command) throw new Failure('driver', `no command ${request.command}`);
    if (!browser && request.command !== 'launch' && request.command !== 'quit') {
      throw new Failure('driver', 'no browser: launch first');
    }
    return { id: request.id, value: await command(request.params || {}) };
  } catch (error) {
    return { id: request.id, error: { kind: error.kind || 'driver', message: error.message || String(error) } };
  }
}

async function main() {
  const lines = readline.createInterface({ input: process.stdin, crlfDelay: Infinity });
  // One request at a time, in order: the tests wait for each answer.
  for await (const line of lines) {
    if (!line.trim()) continue;
    let request;
    try {
      request = JSON.parse(line);
    } catch (error) {
      process.stdout.write(JSON.stringify({ id: null, error: { kind: 'driver', message: error.message } }) + '\n');
      continue;
    }
    process.stdout.write(JSON.stringify(await answer(request)) + '\n');
    if (request.command === 'quit') break;
  }
  // The input closed without a quit (the tests ended early): the browser
  // goes with this program.
  if (browser) await browser.close().catch(() => {});
}

main().catch((error) => {
  process.stderr.write(`driver.js: ${error.stack || error}\n`);
  if (browser) browser.close().catch(() => {});
  process.exitCode = 1;
});
