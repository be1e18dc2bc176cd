'use strict';
// The page's side of the web widgetset: makes the windows and controls as
// elements, places and scales them, and tells the program (the module's
// bound functions: clicked, keyDown, focused, ...) what the user did.
// Which control is focused next, what a key or a click does and every
// rule of the windows stay in the program; here are only the elements.
window.ConversorWidgets = (function () {
  // What a window adds around its client area, in CSS pixels.
  const frame = { border: 3, caption: 22, menu: 20, scrollBar: 16 };
  // Room kept free around a window scaled to a narrow screen.
  const margin = 4;
  const program = () => window.Module;

  let topmost = 10;
  let drag = null;
  let openItem = null;          // the menu bar item whose menu is open
  let focusBeforeMenu = null;
  let focusBeforeBox = null;
  const dirty = new Set();      // canvases to paint at the next frame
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
    panel.scale = 1;
    close.addEventListener('click', () => program().closeRequested(panel.conversor));
    bar.addEventListener('pointerdown', (event) => startDrag(panel, event));
    desktop().append(panel);
    return panel;
  }

  function formCreated(panel, width, height) {
    panel.client.style.width = width + 'px';
    panel.client.style.height = height + 'px';
  }

  function showForm(panel, left, top) {
    if (!panel.placed) {
      panel.left = left;
      panel.top = top;
      panel.placed = true;
    }
    panel.hidden = false;
    layout(panel);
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

  // A window wider than the browser is scaled down to its width, so every
  // control stays on the screen; the designed place counts only where the
  // window fits beside it.
  function layout(panel) {
    const outerWidth = panel.offsetWidth;
    const outerHeight = panel.offsetHeight;
    const room = Math.max(1, document.documentElement.clientWidth - 2 * margin);
    const scale = Math.min(1, room / outerWidth);
    const scaled = scale !== panel.scale;
    panel.scale = scale;
    panel.style.transform = scale < 1 ? 'scale(' + scale + ')' : '';
    let left = panel.left;
    let top = panel.top;
    if (scale < 1) {
      left = margin;
      top = panel === panels()[0] ? margin : window.scrollY + margin;
      panel.left = left;
      panel.top = top;
    } else {
      left = Math.max(0, Math.min(left, document.documentElement.clientWidth - outerWidth));
    }
    panel.style.left = left + 'px';
    panel.style.top = Math.max(0, top) + 'px';
    // The page is as tall as its windows, so a scaled one can be scrolled.
    let bottom = 0;
    for (const shown of panels()) {
      if (!shown.hidden) bottom = Math.max(bottom, shown.offsetTop + shown.offsetHeight * shown.scale + margin);
    }
    desktop().style.minHeight = Math.max(bottom, outerHeight * scale) + 'px';
    if (scaled) repaintAll(panel);
  }

  function fit() {
    for (const panel of panels()) if (!panel.hidden) layout(panel);
    repaintAll(document);
  }

  function startDrag(panel, event) {
    if (event.button !== 0 || event.target.closest('.close-box')) return;
    drag = { panel, x: event.clientX, y: event.clientY, left: panel.left, top: panel.top, pointer: event.pointerId };
    event.currentTarget.setPointerCapture(event.pointerId);
  }

  function moveDrag(event) {
    if (!drag || event.pointerId !== drag.pointer) return;
    const panel = drag.panel;
    // The caption stays within reach.
    const width = document.documentElement.clientWidth;
    panel.left = Math.max(40 - panel.offsetWidth * panel.scale, Math.min(width - 40, drag.left + event.clientX - drag.x));
    panel.top = Math.max(0, drag.top + event.clientY - drag.y);
    panel.style.left = panel.left + 'px';
    panel.style.top = panel.top + 'px';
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

  function setBounds(element, left, top, width, height) {
    Object.assign(element.style, { left: left + 'px', top: top + 'px', width: width + 'px', height: height + 'px' });
  }

  function focus(element, selectAll) {
    element.focus();
    if (selectAll && element.select) element.select();
  }

  function measure(font, text) {
    measurer.font = font;
    const metrics = measurer.measureText(text);
    return [Math.ceil(metrics.width),
            Math.ceil(metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent)];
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
  // control, whatever the window's scale and the device's pixel ratio, so
  // the sign and the portrait stay sharp.
  function paintDirty() {
    const canvases = Array.from(dirty);
    dirty.clear();
    for (const canvas of canvases) {
      const panel = panelOf(canvas);
      const scale = (panel ? panel.scale : 1) * (window.devicePixelRatio || 1);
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

  function openMenu(item) {
    if (openItem) {
      // From one menu of the bar to another: the focus to give back when
      // the menus close stays the one from before the first.
      openItem.menu.hidden = true;
      openItem.setAttribute('aria-expanded', 'false');
    } else {
      focusBeforeMenu = document.activeElement;
    }
    openItem = item;
    item.menu.hidden = false;
    item.menu.style.left = item.offsetLeft + 'px';
    item.setAttribute('aria-expanded', 'true');
    const first = item.menu.querySelector('[role=menuitem]');
    if (first) first.focus();
  }

  function closeMenus(restoreFocus) {
    if (!openItem) return;
    openItem.menu.hidden = true;
    openItem.setAttribute('aria-expanded', 'false');
    openItem = null;
    if (restoreFocus && focusBeforeMenu && focusBeforeMenu.isConnected) focusBeforeMenu.focus();
    focusBeforeMenu = null;
  }

  function menuKey(event) {
    const items = Array.from(openItem.menu.querySelectorAll('[role=menuitem]'));
    const at = items.indexOf(document.activeElement);
    const bar = Array.from(openItem.parentElement.querySelectorAll(':scope > [role=menuitem]'));
    switch (event.key) {
    case 'ArrowDown':
    case 'ArrowUp': {
      const step = event.key === 'ArrowDown' ? 1 : items.length - 1;
      items[(Math.max(at, event.key === 'ArrowDown' ? -1 : 0) + step) % items.length].focus();
      break;
    }
    case 'ArrowLeft':
    case 'ArrowRight': {
      const step = event.key === 'ArrowRight' ? 1 : bar.length - 1;
      openMenu(bar[(bar.indexOf(openItem) + step) % bar.length]);
      break;
    }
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

  function ended() {
    closeMenus(false);
    for (const panel of panels()) panel.hidden = true;
    document.getElementById('ended').hidden = false;
    document.documentElement.dataset.state = 'ended';
  }

  // ---- What the user does ---------------------------------------------

  function keyDown(event) {
    if (document.getElementById('ErrorBox').open) return;
    const panel = panelOf(event.target);
    if (!panel || panel.hidden) return;
    program().formInput(panel.conversor, false);
    if (openItem && panel.contains(openItem) && menuKey(event)) return;
    if (event.altKey && !event.ctrlKey && !event.metaKey && panel.menuBar) {
      if (menuAccessKey(event, Array.from(panel.menuBar.querySelectorAll(':scope > [role=menuitem]')))) {
        event.preventDefault();
        return;
      }
    }
    if (event.key === 'Tab' && !event.ctrlKey && !event.altKey && !event.metaKey) {
      event.preventDefault();
      program().tabFrom(panel.conversor, isControl(event.target) ? event.target.conversor : 0, !event.shiftKey);
      return;
    }
    if (isControl(event.target)
        && program().keyDown(event.target.conversor, event.key, event.shiftKey, event.ctrlKey, event.altKey,
                             event.repeat)) {
      event.preventDefault();
    }
  }

  function focusIn(event) {
    const target = event.target;
    const panel = panelOf(target);
    if (!panel) return;
    if (openItem && !openItem.parentElement.contains(target)) closeMenus(false);
    if (isControl(target)) program().focused(target.conversor);
    else program().formActivated(panel.conversor);
  }

  function pointerDown(event) {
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
    document.addEventListener('click', labelClick, true);
    document.addEventListener('focusin', focusIn);
    document.addEventListener('mousedown', pointerDown, true);
    document.addEventListener('pointermove', moveDrag);
    document.addEventListener('pointerup', cancelDrag);
    document.addEventListener('pointercancel', cancelDrag);
    const box = document.getElementById('ErrorBox');
    document.getElementById('ErrorBox-OK').addEventListener('click', () => box.close());
    box.addEventListener('close', errorBoxClosed);
    // The browser's language plays the part of the desktop's regional
    // settings: a change is read again at once.
    window.addEventListener('languagechange', () => program().regionalSettingsChanged());
    window.addEventListener('resize', fit);
    watchPixelRatio();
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
    frame, makeForm, formCreated, showForm, hideForm, raise, setActive, fit, cancelDrag,
    makeControl, setBounds, focus, measure, invalidate, drawPixels,
    makeMenuBar, makeMenuItem, showErrorBox, ended,
  };
})();
