'use strict';
// The page's side of the web widgetset: makes the windows and controls as
// elements, places them, and tells the program (the module's
// bound functions: clicked, keyDown, focused, ...) what the user did.
// Which control is focused next, what a key or a click does and every
// rule of the windows stay in the program; here are only the elements.
window.ConversorWidgets = (function () {
  // What a window adds around its client area, in CSS pixels: a desktop's
  // frame, or in an arrangement for a phone no frame and bars a finger can
  // use (style.css draws both).
  const frames = {
    designed: { border: 3, caption: 22, menu: 20, scrollBar: 16 },
    phone: { border: 0, caption: 44, menu: 44, scrollBar: 0 },
  };
  // Of a window's caption, what stays on the screen at its left or right
  // edge, so that it can be grabbed again.
  const grip = 40;
  const program = () => window.Module;

  let topmost = 10;
  let drag = null;
  let openItem = null;          // the menu bar item whose menu is open
  let barItem = null;           // the bar's item with the keyboard, no menu open (F10, Alt)
  let altAlone = false;         // Alt is down with nothing pressed since
  let focusBeforeMenu = null;
  let focusBeforeBox = null;
  const dirty = new Set();      // canvases to paint at the next frame
  const unpainted = new Set();  // canvases of hidden windows, painted when shown
  let arrangedFor = '';         // the work area the windows were last arranged for
  const measurer = document.createElement('canvas').getContext('2d');

  const desktop = () => document.getElementById('desktop');
  const panels = () => Array.from(document.querySelectorAll('#desktop > .form'));
  const panelOf = (element) => element && element.closest ? element.closest('.form') : null;
  const isControl = (element) => element && element.classList && element.classList.contains('control');

  function make(tag, properties) {
    const element = document.createElement(tag);
    Object.assign(element, properties || {});
    return element;
  }

  // ---- Windows --------------------------------------------------------

  function makeForm(name, autoScroll, sizeable) {
    const panel = make('section', { className: 'form', id: name, hidden: true, tabIndex: -1 });
    panel.setAttribute('aria-labelledby', name + '-caption');
    const bar = make('div', { className: 'caption' });
    const title = make('h2', { id: name + '-caption' });
    const close = make('button', { type: 'button', className: 'close-box', id: name + '-close', tabIndex: -1 });
    close.setAttribute('aria-label', 'Cerrar');
    close.textContent = '✕';
    bar.append(title, close);
    const client = make('div', { className: autoScroll ? 'client scrolled' : 'client' });
    panel.append(bar, client);
    panel.captionText = title;
    panel.client = client;
    panel.sizeable = sizeable;
    panel.arrangement = 'designed';
    close.addEventListener('click', () => program().closeRequested(panel.conversor));
    bar.addEventListener('pointerdown', (event) => startDrag(panel, event));
    desktop().append(panel);
    return panel;
  }

  function formCreated(panel, width, height) {
    panel.client.style.width = width + 'px';
    panel.client.style.height = height + 'px';
  }

  // The controls are placed for another arrangement (the program's
  // choice for this screen): 'designed', or 'portrait' or 'landscape' for a
  // phone, the window filling the page's width without its frame; a sheet
  // covers the whole screen.
  function arrange(panel, arrangement, sheet, width, height) {
    // The room the program measured for it, before the arrangement's own
    // scroll bar took any (fit below).
    arrangedFor = workArea().join(' ');
    panel.arrangement = arrangement;
    panel.dataset.arrangement = arrangement;
    panel.classList.toggle('phone', arrangement !== 'designed');
    panel.classList.toggle('sheet', sheet);
    formCreated(panel, width, height);
    // The page's own parts (the error box, the menus) follow the main window.
    if (panel === panels()[0]) document.documentElement.dataset.arrangement = arrangement;
    if (!panel.hidden) layout(panel);
  }

  // The part of the page the browser shows, less its scroll bar.
  function workArea() {
    return [document.documentElement.clientWidth, document.documentElement.clientHeight];
  }

  function showForm(panel, left, top) {
    if (!panel.placed) {
      panel.left = left;
      panel.top = top;
      panel.placed = true;
    }
    const opening = panel.hidden;
    panel.hidden = false;
    for (const canvas of unpainted) {
      if (panel.contains(canvas)) {
        unpainted.delete(canvas);
        invalidate(canvas);
      }
    }
    layout(panel);
    // A sheet is read from its top.
    if (opening && panel.classList.contains('sheet')) window.scrollTo(0, 0);
  }

  function hideForm(panel) {
    if (panel.contains(document.activeElement)) document.activeElement.blur();
    if (openItem && panel.contains(openItem)) closeMenus(false);
    panel.hidden = true;
    panel.classList.remove('active');
    program().formHidden(panel.conversor);
  }

  function raise(panel) {
    panel.style.zIndex = String(++topmost);
  }

  // The window activated comes to the front, as a window does when the
  // user clicks into it.
  function setActive(panel) {
    raise(panel);
    for (const other of panels()) other.classList.toggle('active', other === panel);
  }

  // A designed window shows at its place (where it was designed, or where
  // the user left it), as far as the screen has room: the whole window
  // where it fits beside the place, and its caption always on the screen.
  // The place itself is kept, so that the window goes back to it when the
  // room comes back. A window arranged for a phone fills the page's width
  // from its top (style.css).
  function layout(panel) {
    if (panel.arrangement === 'designed') {
      const [width, height] = workArea();
      const caption = frames.designed.border + frames.designed.caption;
      panel.style.left = Math.max(0, Math.min(panel.left, width - panel.offsetWidth)) + 'px';
      panel.style.top = Math.max(0, Math.min(panel.top, height - caption)) + 'px';
    } else {
      panel.style.left = '';
      panel.style.top = '';
    }
    fitDesktop();
  }

  // The page is as tall as its windows, so that all of each can be
  // scrolled to; a sheet scrolls within itself.
  // A window arranged for a phone wider than the page (its least width,
  // grown with a browser's larger text) makes the page as wide, to be
  // scrolled sideways rather than lose its right side; a designed window
  // dragged aside does not.
  function fitDesktop() {
    let bottom = 0;
    let right = 0;
    for (const shown of panels()) {
      if (shown.hidden) continue;
      if (!shown.classList.contains('sheet')) bottom = Math.max(bottom, shown.offsetTop + shown.offsetHeight);
      if (shown.arrangement !== 'designed') right = Math.max(right, shown.client.offsetWidth);
    }
    desktop().style.minHeight = bottom + 'px';
    desktop().style.minWidth = right > workArea()[0] ? right + 'px' : '';
  }

  // The browser's window resized or the phone turned, or a scroll bar
  // came or went: the program arranges its windows for the new room
  // (arrange above), the windows take their places in it, and the focused
  // box stays in view.
  function fit() {
    if (!program() || !program().workAreaChanged) return;  // not started yet
    arrangedFor = workArea().join(' ');
    program().workAreaChanged();
    for (const panel of panels()) if (!panel.hidden) layout(panel);
    repaintAll(document);
    keepFocusInView();
  }

  // The focused entry box stays in view, above a phone's keyboard too
  // (which shrinks the visual viewport, not the page).
  function keepFocusInView() {
    const focused = document.activeElement;
    if (focused && focused.matches && focused.matches('input.control')) focused.scrollIntoView({ block: 'nearest' });
  }

  function startDrag(panel, event) {
    if (event.button !== 0 || event.target.closest('.close-box') || panel.arrangement !== 'designed') return;
    drag = { panel, x: event.clientX, y: event.clientY, left: panel.left, top: panel.top, pointer: event.pointerId };
    event.currentTarget.setPointerCapture(event.pointerId);
  }

  // Where a dragged window may go: its caption stays on the part of the
  // page the browser shows, at least `grip` pixels of its title at either
  // side (not the close box), so that it can always be grabbed again.
  function dragTo(panel, left, top) {
    const [width, height] = workArea();
    const caption = frames.designed.border + frames.designed.caption;
    const outer = panel.getBoundingClientRect();
    const title = panel.captionText.getBoundingClientRect();
    const before = title.left - outer.left;
    const after = outer.right - title.right;
    panel.left = Math.max(window.scrollX + grip + after - outer.width,
                          Math.min(window.scrollX + width - grip - before, left));
    panel.top = Math.max(window.scrollY, Math.min(window.scrollY + height - caption, top));
    panel.style.left = panel.left + 'px';
    panel.style.top = panel.top + 'px';
  }

  function moveDrag(event) {
    if (!drag || event.pointerId !== drag.pointer) return;
    dragTo(drag.panel, drag.left + event.clientX - drag.x, drag.top + event.clientY - drag.y);
  }

  // Dropped where the drag left it, its caption within reach of the page
  // as the drop leaves it (a window moved down may give it a scroll bar).
  function endDrag(event) {
    if (!drag || event.pointerId !== drag.pointer) return;
    moveDrag(event);
    const panel = drag.panel;
    drag = null;
    fitDesktop();
    dragTo(panel, panel.left, panel.top);
  }

  function cancelDrag() {
    drag = null;
  }

  // ---- Controls -------------------------------------------------------

  const tags = { groupbox: 'fieldset', label: 'label', statictext: 'span', button: 'button', edit: 'input',
                 canvas: 'canvas' };

  function makeControl(kind, id, container) {
    const element = make(tags[kind], { id, className: 'control ' + kind });
    if (kind === 'groupbox') {
      element.captionText = make('legend');
      element.append(element.captionText);
    } else if (kind === 'button') {
      element.type = 'button';
      element.addEventListener('click', () => program().clicked(element.conversor));
    } else if (kind === 'edit') {
      element.type = 'text';
      element.spellcheck = false;
      element.autocomplete = 'off';
      element.setAttribute('autocapitalize', 'off');
      element.setAttribute('autocorrect', 'off');
      element.addEventListener('paste', (event) => insertOneLine(element, event, event.clipboardData));
      element.addEventListener('drop', (event) => insertOneLine(element, event, event.dataTransfer));
    }
    container.append(element);
    return element;
  }

  // An entry box keeps one line of what is pasted or dropped into it, by
  // the program's rule; the browser's own would join the lines.
  function insertOneLine(input, event, data) {
    const text = data ? data.getData('text/plain') : '';
    if (!/[\r\n]/.test(text)) return;
    event.preventDefault();
    const start = input.selectionStart ?? input.value.length;
    const end = input.selectionEnd ?? start;
    const kept = program().singleLine(input.value.slice(0, start) + text, input.value.slice(end));
    input.value = kept[0] + kept[1];
    input.setSelectionRange(kept[0].length, kept[0].length);
    input.focus();
    input.dispatchEvent(new Event('input', { bubbles: true }));
  }

  // iOS's decimal keypad (every browser there: Safari's engine) has digits
  // and the separator but no minus sign, and the numbers here are signed:
  // there the box asks for the letters' keyboard, whose numbers layer has
  // it. An iPad asking for desktop pages says "Macintosh", with touch.
  const decimalKeypadLacksMinus = /iPhone|iPad|iPod/.test(navigator.userAgent)
    || (/Macintosh/.test(navigator.userAgent) && navigator.maxTouchPoints > 1);

  // What a phone's keyboard offers for an entry box: its keys ('decimal',
  // for a signed decimal number, or 'text') and the label of its Enter key
  // ('next', 'go', or none).
  function keyboardHints(input, keys, enter) {
    input.inputMode = keys === 'decimal' && decimalKeypadLacksMinus ? 'text' : keys;
    if (enter) input.enterKeyHint = enter;
    else input.removeAttribute('enterkeyhint');
  }

  function setBounds(element, left, top, width, height) {
    Object.assign(element.style, { left: left + 'px', top: top + 'px', width: width + 'px', height: height + 'px' });
  }

  function focus(element, selectAll) {
    element.focus();
    if (selectAll && element.select) element.select();
  }

  // Setting a canvas's font parses it, even the same again.
  let measuredFont = '';

  function measure(font, text) {
    if (font !== measuredFont) {
      measurer.font = font;
      measuredFont = font;
    }
    const metrics = measurer.measureText(text);
    return [Math.ceil(metrics.width),
            Math.ceil(metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent)];
  }

  // ---- Text as the browser draws it ------------------------------------

  // The user may have the browser draw text larger than the page asks: a
  // text-only zoom enlarges every font by a factor, a minimum font size
  // raises the smaller ones to it (a page zoom enlarges the CSS pixel
  // itself, text and all, and is none of this). A canvas measures text as
  // asked, the page's elements draw it as the browser does: two texts in
  // the page, one large and one tiny, against the canvas's measure give
  // the factor and the minimum. The program reads the window font's
  // enlargement as a screen's resolution (drawnSize), lays its windows out
  // for it and gives its fonts in the pixels they are drawn in, less the
  // factor (textZoom), which the browser puts back. Its frames and bars
  // grow with their own texts here (fitFrames, style.css).
  const probeText = '0000';
  const probeSizes = [100, 1];
  const probeFamily = "Tahoma, 'Liberation Sans', Arial, sans-serif";
  let probes = null;
  let textSettings = null;      // {zoom, minimum}, as last read

  function makeProbes() {
    const holder = make('div', { className: 'text-probe' });
    holder.setAttribute('aria-hidden', 'true');
    probes = probeSizes.map((size) => {
      const probe = make('span', { textContent: probeText });
      probe.style.font = size + 'px ' + probeFamily;
      holder.append(probe);
      return probe;
    });
    document.body.append(holder);
  }

  function readTextSettings() {
    if (!probes) makeProbes();
    const drawnRatio = (probe, size) => {
      measurer.font = size + 'px ' + probeFamily;
      measuredFont = '';
      return probe.getBoundingClientRect().width / measurer.measureText(probeText).width;
    };
    // To a hundredth: the canvas's and the page's measures of one text
    // differ by a little in some browsers.
    const zoom = Math.round(drawnRatio(probes[0], probeSizes[0]) * 100) / 100 || 1;
    const minimum = Math.round(drawnRatio(probes[1], probeSizes[1]) * probeSizes[1] * 100) / 100;
    return { zoom, minimum };
  }

  function currentTextSettings() {
    if (!textSettings) {
      textSettings = readTextSettings();
      fitFrames();
    }
    return textSettings;
  }

  const textZoom = () => currentTextSettings().zoom;

  // The height the browser draws a font of `size` CSS pixels in.
  function drawnSize(size) {
    const settings = currentTextSettings();
    return Math.max(size * settings.zoom, settings.minimum);
  }

  // The frame's caption and menu bar, and a phone's bars, as tall as
  // their texts need, and never less than designed; a group box's caption
  // line with the program's text (style.css takes the custom properties).
  function fitFrames() {
    const grown = (pixels, size) => Math.max(pixels, Math.ceil(pixels * drawnSize(size) / size));
    frames.designed.caption = grown(22, 12);
    frames.designed.menu = grown(20, 12);
    frames.phone.caption = grown(44, 16);
    frames.phone.menu = grown(44, 16);
    const style = document.documentElement.style;
    style.setProperty('--caption-height', frames.designed.caption + 'px');
    style.setProperty('--menu-height', frames.designed.menu + 'px');
    style.setProperty('--phone-bar-height', frames.phone.caption + 'px');
    style.setProperty('--text-scale', String(drawnSize(11) / 11));
  }

  // The user changed the text's size with the page open (no resize comes
  // of it in every browser; the probes' texts change their widths).
  function textSizeMayHaveChanged() {
    if (!textSettings) return;
    const now = readTextSettings();
    if (now.zoom === textSettings.zoom && now.minimum === textSettings.minimum) return;
    textSettings = now;
    fitFrames();
    if (!program() || !program().textSizeChanged) return;  // not started yet: it reads them as it starts
    program().textSizeChanged();
    for (const panel of panels()) if (!panel.hidden) layout(panel);
    repaintAll(document);
    keepFocusInView();
  }

  // ---- Painted controls ----------------------------------------------

  function invalidate(canvas) {
    if (dirty.size === 0) requestAnimationFrame(paintDirty);
    dirty.add(canvas);
  }

  function repaintAll(within) {
    for (const canvas of within.querySelectorAll('canvas.control')) invalidate(canvas);
  }

  // The backing store has a pixel for every pixel the screen shows of the
  // control, whatever the device's pixel ratio, so the sign and the
  // portrait stay sharp.
  function paintDirty() {
    const canvases = Array.from(dirty);
    dirty.clear();
    for (const canvas of canvases) {
      // A hidden window's pictures (the author window's portrait, from
      // the start) are drawn when it is shown.
      const panel = canvas.closest('.form');
      if (panel && panel.hidden) {
        unpainted.add(canvas);
        continue;
      }
      const scale = window.devicePixelRatio || 1;
      const width = parseFloat(canvas.style.width) || 0;
      const height = parseFloat(canvas.style.height) || 0;
      canvas.width = Math.max(1, Math.round(width * scale));
      canvas.height = Math.max(1, Math.round(height * scale));
      const context = canvas.getContext('2d');
      context.setTransform(scale, 0, 0, scale, 0, 0);
      context.clearRect(0, 0, width, height);
      context.imageSmoothingQuality = 'high';
      program().paint(canvas.conversor, context, scale);
    }
  }

  function drawPixels(context, bytes, width, height, left, top, drawnWidth, drawnHeight) {
    const picture = make('canvas', { width, height });
    picture.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(bytes), width, height), 0, 0);
    context.drawImage(picture, left, top, drawnWidth, drawnHeight);
  }

  // ---- Menus ----------------------------------------------------------

  function makeMenuBar(panel, id) {
    const bar = make('div', { id, className: 'menubar' });
    bar.setAttribute('role', 'menubar');
    panel.insertBefore(bar, panel.client);
    panel.menuBar = bar;
    return bar;
  }

  // "&Archivo": the character after a single "&" is the access key,
  // underlined; "&&" stands for "&".
  function captionWithKey(element, caption) {
    let key = '';
    for (let i = 0; i < caption.length; ++i) {
      if (caption[i] === '&' && i + 1 < caption.length) {
        ++i;
        if (caption[i] !== '&' && !key) {
          key = caption[i];
          element.append(make('u', { textContent: key }));
          continue;
        }
      }
      element.append(caption[i]);
    }
    if (key) element.accessKeyLetter = key.toUpperCase();
  }

  function makeMenuItem(parent, id, caption) {
    const item = make('button', { type: 'button', id, tabIndex: -1 });
    item.setAttribute('role', 'menuitem');
    captionWithKey(item, caption);
    if (parent.getAttribute('role') === 'menubar') {
      const menu = make('div', { id: id + '-menu', className: 'menu', hidden: true });
      menu.setAttribute('role', 'menu');
      menu.setAttribute('aria-labelledby', id);
      item.setAttribute('aria-haspopup', 'menu');
      item.setAttribute('aria-expanded', 'false');
      item.menu = menu;
      item.addEventListener('click', () => (openItem === item ? closeMenus(true) : openMenu(item)));
      item.addEventListener('pointerenter', () => { if (openItem && openItem !== item) openMenu(item); });
      parent.append(item, menu);
    } else {
      item.addEventListener('click', () => {
        closeMenus(true);
        program().clicked(item.conversor);
      });
      parent.menu.append(item);
    }
    return item;
  }

  // The items of a menu bar, and the one a step to the left or right of
  // an item, round at the ends.
  const barItemsOf = (menuBar) => Array.from(menuBar.querySelectorAll(':scope > [role=menuitem]'));

  function besideInBar(item, key) {
    const bar = barItemsOf(item.parentElement);
    return bar[(bar.indexOf(item) + (key === 'ArrowRight' ? 1 : bar.length - 1)) % bar.length];
  }

  // The menus or the bar leave: the focus goes back where it was before.
  function giveFocusBack(restoreFocus) {
    if (restoreFocus && focusBeforeMenu && focusBeforeMenu.isConnected) focusBeforeMenu.focus();
    focusBeforeMenu = null;
  }

  function openMenu(item) {
    if (openItem) {
      // From one menu of the bar to another: the focus to give back when
      // the menus close stays the one from before the first.
      openItem.menu.hidden = true;
      openItem.setAttribute('aria-expanded', 'false');
    } else if (barItem) {
      // From the bar itself: the focus to give back is the one from
      // before the bar.
      barItem = null;
    } else {
      focusBeforeMenu = document.activeElement;
    }
    openItem = item;
    item.menu.hidden = false;
    // Under its item, or as far left as keeps it on a narrow page.
    const room = item.parentElement.clientWidth - item.menu.offsetWidth;
    item.menu.style.left = Math.max(0, Math.min(item.offsetLeft, room)) + 'px';
    item.setAttribute('aria-expanded', 'true');
    const first = item.menu.querySelector('[role=menuitem]');
    if (first) first.focus();
  }

  function closeMenus(restoreFocus) {
    if (!openItem) return;
    openItem.menu.hidden = true;
    openItem.setAttribute('aria-expanded', 'false');
    openItem = null;
    giveFocusBack(restoreFocus);
  }

  // F10, or Alt pressed and released alone, give the keyboard to the menu
  // bar, as on the desktop: its first item is chosen, no menu open; the
  // arrows move along it, Down, Enter or an item's letter open its menu,
  // and Escape, F10 or Alt again give the keyboard back.
  function enterBar(panel) {
    const first = panel.menuBar && panel.menuBar.querySelector(':scope > [role=menuitem]');
    if (!first) return;
    focusBeforeMenu = document.activeElement;
    barItem = first;
    first.focus();
  }

  function leaveBar(restoreFocus) {
    if (!barItem) return;
    barItem = null;
    giveFocusBack(restoreFocus);
  }

  // F10 or a lone Alt: into the bar, or out of the bar or a menu.
  function toggleMenuMode(panel) {
    if (openItem) closeMenus(true);
    else if (barItem) leaveBar(true);
    else enterBar(panel);
  }

  function barKey(event) {
    switch (event.key) {
    case 'ArrowLeft':
    case 'ArrowRight':
      barItem = besideInBar(barItem, event.key);
      barItem.focus();
      break;
    case 'ArrowDown':
    case 'Enter':
    case ' ':
      openMenu(barItem);
      break;
    case 'Escape':
    case 'Tab':
      leaveBar(true);
      break;
    default:
      // An item's letter opens its menu; another key does nothing here.
      if (!event.ctrlKey && !event.metaKey) menuAccessKey(event, barItemsOf(barItem.parentElement));
    }
    event.preventDefault();
    return true;
  }

  function menuKey(event) {
    const items = Array.from(openItem.menu.querySelectorAll('[role=menuitem]'));
    const at = items.indexOf(document.activeElement);
    switch (event.key) {
    case 'ArrowDown':
    case 'ArrowUp': {
      const step = event.key === 'ArrowDown' ? 1 : items.length - 1;
      items[(Math.max(at, event.key === 'ArrowDown' ? -1 : 0) + step) % items.length].focus();
      break;
    }
    case 'ArrowLeft':
    case 'ArrowRight':
      openMenu(besideInBar(openItem, event.key));
      break;
    case 'Escape':
    case 'Tab':
      closeMenus(true);
      break;
    case 'Enter':
    case ' ':
      return false;  // the focused item's own press
    default:
      if (!menuAccessKey(event, items)) return false;
    }
    event.preventDefault();
    return true;
  }

  // A letter in an open menu, or Alt with a letter anywhere in the window,
  // chooses the item whose access key it is.
  function accessKeyOf(event) {
    const match = /^(?:Key([A-Z])|Digit([0-9]))$/.exec(event.code || '');
    return match ? (match[1] || match[2]) : (event.key || '').toUpperCase();
  }

  function menuAccessKey(event, items) {
    const letter = accessKeyOf(event);
    const item = items.find((candidate) => candidate.accessKeyLetter === letter);
    if (!item) return false;
    if (item.menu) openMenu(item); else item.click();
    return true;
  }

  // ---- The error box --------------------------------------------------

  function showErrorBox(caption, text) {
    const box = document.getElementById('ErrorBox');
    document.getElementById('ErrorBox-caption').textContent = caption;
    document.getElementById('ErrorBox-text').textContent = text;
    closeMenus(false);
    focusBeforeBox = document.activeElement;
    box.showModal();
    document.getElementById('ErrorBox-OK').focus();
  }

  function errorBoxClosed() {
    // The focus goes back to the control that had it.
    const back = focusBeforeBox;
    focusBeforeBox = null;
    if (back && back.isConnected && !(panelOf(back) || {}).hidden) back.focus();
  }

  // ---- The end of the program ----------------------------------------

  // The windows go, and the notice that says so is what the page shows,
  // from its top, however far down the page was scrolled.
  function ended() {
    closeMenus(false);
    for (const panel of panels()) panel.hidden = true;
    desktop().style.minHeight = '';
    const notice = document.getElementById('ended');
    notice.hidden = false;
    document.documentElement.dataset.state = 'ended';
    window.scrollTo(0, 0);
    notice.scrollIntoView({ block: 'nearest' });
  }

  // ---- What the user does ---------------------------------------------

  // A modal box keeps the keyboard until it is closed, as the desktop's
  // does: Tab and Shift+Tab go round its buttons instead of leaving it for
  // the browser's own bars or the page behind.
  function keepTabInBox(event, box) {
    if (event.key !== 'Tab' || event.altKey || event.ctrlKey || event.metaKey) return;
    const buttons = Array.from(box.querySelectorAll('button'));
    const at = buttons.indexOf(document.activeElement);
    const step = event.shiftKey ? -1 : 1;
    event.preventDefault();
    buttons[(at + step + buttons.length) % buttons.length].focus();
  }

  function keyDown(event) {
    const box = document.getElementById('ErrorBox');
    if (box.open) {
      keepTabInBox(event, box);
      return;
    }
    const panel = panelOf(event.target);
    if (!panel || panel.hidden) return;
    program().formInput(panel.conversor, false);
    altAlone = event.key === 'Alt' && !event.ctrlKey && !event.metaKey && !event.shiftKey;
    if (event.key === 'F10' && !event.shiftKey && !event.ctrlKey && !event.altKey && !event.metaKey) {
      event.preventDefault();
      toggleMenuMode(panel);
      return;
    }
    if (barItem && panel.contains(barItem) && barKey(event)) return;
    if (openItem && panel.contains(openItem) && menuKey(event)) return;
    if (event.altKey && !event.ctrlKey && !event.metaKey && panel.menuBar) {
      if (menuAccessKey(event, barItemsOf(panel.menuBar))) {
        event.preventDefault();
        return;
      }
    }
    if (event.key === 'Tab' && !event.ctrlKey && !event.altKey && !event.metaKey) {
      event.preventDefault();
      program().tabFrom(panel.conversor, isControl(event.target) ? event.target.conversor : 0, !event.shiftKey);
      return;
    }
    // A key for a control goes to it, and to its window if the control
    // leaves it; one for the window itself (its panel focused) to the window.
    const target = isControl(event.target) ? event.target : event.target === panel ? panel : null;
    if (target
        && program().keyDown(target.conversor, event.key, event.shiftKey, event.ctrlKey, event.altKey, event.repeat)) {
      event.preventDefault();
    }
  }

  // Alt released with nothing pressed since it went down.
  function keyUp(event) {
    if (event.key !== 'Alt' || !altAlone) return;
    altAlone = false;
    const panel = panelOf(event.target);
    if (!panel || panel.hidden || document.getElementById('ErrorBox').open) return;
    event.preventDefault();
    toggleMenuMode(panel);
  }

  function focusIn(event) {
    const target = event.target;
    const panel = panelOf(target);
    if (!panel) return;
    if (openItem && !openItem.parentElement.contains(target)) closeMenus(false);
    if (barItem && target !== barItem) barItem = null;
    if (isControl(target)) program().focused(target.conversor);
    else program().formActivated(panel.conversor);
  }

  function pointerDown(event) {
    altAlone = false;
    const panel = panelOf(event.target);
    if (openItem && !openItem.parentElement.contains(event.target)) closeMenus(false);
    if (!panel) return;
    program().formInput(panel.conversor, true);
    // A press on a window's background, a text or a picture activates the
    // window and gives the focus back to its control, as a click on a
    // window does; only entry boxes, buttons and menus take the focus.
    if (!event.target.closest('input, button, [role=menuitem]')) {
      event.preventDefault();
      if (!panel.classList.contains('active') || !panel.contains(document.activeElement)) {
        program().activateForm(panel.conversor);
      }
    }
  }

  // A label names its box for screen readers but, as on the desktop, a
  // click on it leaves the focus where it is.
  function labelClick(event) {
    if (event.target.closest('label.control')) event.preventDefault();
  }

  function start() {
    document.addEventListener('keydown', keyDown, true);
    document.addEventListener('keyup', keyUp, true);
    document.addEventListener('click', labelClick, true);
    document.addEventListener('focusin', focusIn);
    document.addEventListener('mousedown', pointerDown, true);
    document.addEventListener('pointermove', moveDrag);
    document.addEventListener('pointerup', endDrag);
    document.addEventListener('pointercancel', endDrag);
    const box = document.getElementById('ErrorBox');
    document.getElementById('ErrorBox-OK').addEventListener('click', () => box.close());
    box.addEventListener('close', errorBoxClosed);
    // The browser's language plays the part of the desktop's regional
    // settings: a change is read again at once.
    window.addEventListener('languagechange', () => program().regionalSettingsChanged());
    window.addEventListener('resize', fit);
    // An arrangement for a phone makes the page scroll, and where a scroll
    // bar takes room, the page's width changes without a resize.
    new ResizeObserver(() => {
      const phone = (document.documentElement.dataset.arrangement || 'designed') !== 'designed';
      if (phone && workArea().join(' ') !== arrangedFor) fit();
    }).observe(document.documentElement);
    if (window.visualViewport) window.visualViewport.addEventListener('resize', keepFocusInView);
    watchPixelRatio();
    currentTextSettings();
    const textObserver = new ResizeObserver(textSizeMayHaveChanged);
    for (const probe of probes) textObserver.observe(probe);
  }

  function watchPixelRatio() {
    const query = matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    query.addEventListener('change', () => {
      fit();
      watchPixelRatio();
    }, { once: true });
  }

  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start);
  else start();

  return {
    frames, makeForm, formCreated, arrange, workArea, showForm, hideForm, raise, setActive, fit, cancelDrag,
    makeControl, keyboardHints, setBounds, focus, measure, textZoom, drawnSize, invalidate, drawPixels,
    makeMenuBar, makeMenuItem, showErrorBox, ended,
  };
})();

/* ---- The colour scheme ------------------------------------------------- */

// The browser's colour scheme, light or dark, is the page's palette: the
// program resolves the system's colours by it (darkScheme) and is told
// when it switches while the page is open, so that every window takes its
// colours again.
(function (widgets) {
  const dark = matchMedia('(prefers-color-scheme: dark)');

  widgets.darkScheme = () => dark.matches;

  dark.addEventListener('change', () => {
    const program = window.Module;
    if (!program || !program.systemColorsChanged) return;  // not started yet: it reads the scheme as it starts
    program.systemColorsChanged();
  });
})(window.ConversorWidgets);

/* ---- Texts the program reads ------------------------------------------ */

// A text the program reads is made well-formed first: a JavaScript string
// may hold a lone surrogate (typed, pasted, set by a script), which would
// reach the program as another character; it becomes U+FFFD, as the
// system's own conversions of UTF-16 make it.
(function (widgets) {
  widgets.wellFormed = (text) => {
    text = String(text);
    if (typeof text.toWellFormed === 'function') return text.toWellFormed();
    // A pair is kept, a surrogate left over is replaced (no lookbehind:
    // the browsers without toWellFormed include some without it).
    return text.replace(/[\uD800-\uDBFF][\uDC00-\uDFFF]|[\uD800-\uDFFF]/g,
                        (found) => (found.length === 2 ? found : '\uFFFD'));
  };
})(window.ConversorWidgets);
