// The page's side of the web backend: the elements behind the windows and controls, the
// events they report, and the two modal dialogs. The program asks through the fc_*
// functions; it waits for events and dialogs with Asyncify, which hands the page back to
// the browser until they come.

mergeInto(LibraryManager.library, {
  $FC: {
    elements: [null],
    desktop: null,
    announcer: null,
    queue: [],
    waiting: null,
    top: 1,
    measure: null,  // a canvas's context that measures text

    add: function(element) {
      FC.elements.push(element);
      return FC.elements.length - 1;
    },

    // The program waits for events and dialogs by suspending; resuming it runs it until
    // it waits again or ends. Its end arrives here as the runtime's exit, which is the
    // page's business (Module.onExit), not an error.
    resume: function(wakeUp, value) {
      try {
        wakeUp(value);
      } catch (e) {
        if (!(e instanceof ExitStatus) && e !== 'unwind') throw e;
      }
    },

    post: function(event) {
      FC.queue.push(event);
      if (FC.waiting) {
        var deliver = FC.waiting;
        FC.waiting = null;
        deliver();
      }
    },

    // The press of the pointer at event, at the pixel of the canvas under it.
    press: function(id, canvas, event, button) {
      var at = FC.pixelUnder(canvas, event);
      var shift = (event.shiftKey ? 1 : 0) | (event.altKey ? 2 : 0) | (event.ctrlKey ? 4 : 0) |
                  (event.buttons & 1 ? 8 : 0) | (event.buttons & 2 ? 16 : 0) | (event.buttons & 4 ? 32 : 0);
      FC.post({target: id, kind: 2, button: button, shift: shift, x: at.x, y: at.y});
    },

    // The canvas's pixel whose block holds the device pixel under the pointer. The
    // browser shows the canvas from the device pixel nearest its box's edge, its pixels
    // in even blocks; pointer events carry fractions of CSS pixels, so the device pixel
    // under the pointer is known exactly.
    pixelUnder: function(canvas, event) {
      var box = canvas.getBoundingClientRect(), ratio = devicePixelRatio;
      function along(pointer, start, extent, pixels) {
        var first = Math.round(start * ratio), last = Math.round((start + extent) * ratio);
        var pixel = Math.floor((Math.floor(pointer * ratio) - first) * pixels / (last - first));
        return Math.max(0, Math.min(pixels - 1, pixel));
      }
      return {x: along(event.clientX, box.left, box.width, canvas.width),
              y: along(event.clientY, box.top, box.height, canvas.height)};
    },

    // A window that shows a picture is measured in the picture's pixels, each an even block
    // of k x k device pixels: k is the program's answer for the device pixel ratio and the
    // viewport's width, and a picture pixel is k / devicePixelRatio CSS pixels. The rest of
    // the page is in CSS pixels.
    pictureFrame: function(element) {
      var frame = element.closest('.fc-window');
      return frame && frame !== element && frame.dataset.pictureWidth ? frame : null;
    },

    // The CSS pixels a window's frame and the page's margins take beside its client area.
    frameRoom: 24,

    measurePicture: function(frame) {
      var ratio = devicePixelRatio;
      var available = Math.floor((document.documentElement.clientWidth - FC.frameRoom) * ratio);
      var block = _fc_picture_block(Math.round(ratio * 1000), 1000, Number(frame.dataset.pictureWidth), available);
      frame.fcUnit = {block: block, ratio: ratio};
      frame.style.setProperty('--fc-unit', FC.pictureLength(frame, 1) + 'px');
    },

    // Picture pixels as CSS pixels, rounded up to the 64ths of a CSS pixel that the browser
    // lays out in: 1000 / 3 CSS pixels rounded down would come out short of 1000 device
    // pixels and show one column of blocks narrower.
    pictureLength: function(frame, pixels) {
      return Math.ceil(pixels * frame.fcUnit.block / frame.fcUnit.ratio * 64) / 64;
    },

    // Each picture moved by less than a device pixel so that it starts on a whole one,
    // where the browser starts its blocks and the presses count them from; its window
    // and the page around it are laid out in CSS pixels, which need not be whole device
    // pixels.
    alignPictures: function() {
      FC.desktop.querySelectorAll('.fc-window[data-picture-width]:not([hidden]) canvas').forEach(function(canvas) {
        var ratio = devicePixelRatio;
        FC.offsetPicture(canvas, 0, 0);
        var box = canvas.getBoundingClientRect();
        var nudge = function(at) { return (Math.round(at * ratio) - at * ratio) / ratio; };
        FC.offsetPicture(canvas, nudge(box.left + scrollX), nudge(box.top + scrollY));
      });
    },

    // The picture at its kept place, and dx, dy CSS pixels more.
    offsetPicture: function(canvas, dx, dy) {
      var unit = FC.pictureFrame(canvas).fcUnit, box = canvas.fcBox;
      canvas.style.translate = (box[0] * unit.block / unit.ratio + dx) + 'px ' +
                               (box[1] * unit.block / unit.ratio + dy) + 'px';
    },

    // An element at its kept box, in its window's units.
    placeBox: function(element) {
      var box = element.fcBox, style = element.style, frame = FC.pictureFrame(element);
      if (frame && frame.fcUnit === undefined) FC.measurePicture(frame);
      var length = frame ? function(pixels) { return FC.pictureLength(frame, pixels) + 'px'; }
                         : function(pixels) { return pixels + 'px'; };
      style.left = length(box[0]);
      style.top = length(box[1]);
      if (element.className === 'fc-window') return;  // sized by its client area
      if (frame && element.tagName === 'CANVAS') {
        // A length of picture pixels in CSS pixels need not be one that the browser lays
        // out exactly, and it would round the picture's place to its own units: the picture
        // is moved and scaled to its blocks by a transform instead, which it does not round.
        style.left = style.top = '0px';
        style.width = box[2] + 'px';
        style.height = box[3] + 'px';
        style.transformOrigin = '0 0';
        style.scale = String(frame.fcUnit.block / frame.fcUnit.ratio);
        FC.offsetPicture(element, 0, 0);
        return;
      }
      style.width = length(box[2]);
      style.height = length(box[3]);
    },

    // The windows at their described places where they fit the viewport, as on a desktop;
    // otherwise in the page's flow, side by side where both fit and else one above the
    // other, the control panel first.
    arrange: function() {
      var width = document.documentElement.clientWidth;
      var fits = Array.prototype.every.call(FC.desktop.querySelectorAll('.fc-window'), function(frame) {
        return frame.hidden || frame.fcBox[0] + frame.offsetWidth <= width;
      });
      FC.desktop.classList.toggle('fc-flow', !fits);
      FC.alignPictures();
    },

    // Again at once when the device pixel ratio changes (a zoom, a move to another screen)
    // or the viewport's width does.
    rescale: function() {
      FC.desktop.querySelectorAll('.fc-window[data-picture-width]').forEach(function(frame) {
        FC.measurePicture(frame);
        frame.querySelectorAll('.fc-client, .fc-client *').forEach(function(element) {
          if (element.fcBox) FC.placeBox(element);
        });
      });
      FC.arrange();
    },

    watchRatio: function() {
      matchMedia('(resolution: ' + devicePixelRatio + 'dppx)').addEventListener('change', function() {
        FC.rescale();
        FC.watchRatio();
      }, {once: true});
    },

    // The program's button numbers: left, right, middle, back, forward.
    buttonOf: [0, 2, 1, 3, 4],

    watchCanvas: function(id, canvas) {
      canvas.addEventListener('pointerdown', function(event) {
        // Keeps a touch or a pen from also making a press of the mouse afterwards, and
        // the middle button from scrolling or pasting.
        event.preventDefault();
        if (event.button >= 0 && event.button < 5) FC.press(id, canvas, event, FC.buttonOf[event.button]);
      });
      // A second button pressed while another is held is a move of the pointer that
      // names the button.
      canvas.addEventListener('pointermove', function(event) {
        if (event.pointerType === 'mouse' && event.button >= 0 && event.button < 5 &&
            (event.buttons & [1, 4, 2, 8, 16][event.button]) !== 0)
          FC.press(id, canvas, event, FC.buttonOf[event.button]);
      });
      canvas.addEventListener('contextmenu', function(event) { event.preventDefault(); });
      // The back and forward buttons would leave the page.
      ['mousedown', 'mouseup', 'auxclick'].forEach(function(type) {
        canvas.addEventListener(type, function(event) { event.preventDefault(); });
      });
    },

    // The keys of the keyboard cursor, in the order of TPictureKey, and the focus; a held
    // Space or Enter sets one point, as a held mouse button does.
    pictureKeys: ['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', ' ', 'Enter'],

    watchCanvasKeys: function(id, canvas) {
      canvas.addEventListener('keydown', function(event) {
        var key = FC.pictureKeys.indexOf(event.key);
        if (key < 0 || event.ctrlKey || event.metaKey) return;
        event.preventDefault();
        if (event.repeat && key >= 4) return;
        FC.post({target: id, kind: 4, button: key, shift: event.shiftKey ? 1 : 0});
      });
      canvas.addEventListener('focus', function() { FC.post({target: id, kind: 5, button: 1}); });
      canvas.addEventListener('blur', function() { FC.post({target: id, kind: 5, button: 0}); });
    },

    makeWindow: function() {
      var frame = document.createElement('section');
      frame.className = 'fc-window';
      frame.hidden = true;
      var bar = document.createElement('div');
      bar.className = 'fc-title';
      var caption = document.createElement('h2');
      caption.className = 'fc-caption';
      var close = document.createElement('button');
      close.className = 'fc-close';
      close.type = 'button';
      close.textContent = '\u00d7';
      bar.append(caption);
      frame.append(bar, close);
      frame.style.zIndex = String(1000 - FC.elements.length);
      var id = FC.add(frame);
      frame.setAttribute('aria-labelledby', 'fc-caption-' + id);
      caption.id = 'fc-caption-' + id;
      close.addEventListener('click', function() { FC.post({target: id, kind: 3}); });
      // A window pressed on comes to the front, as on a desktop.
      frame.addEventListener('pointerdown', function() { frame.style.zIndex = String(1000 + FC.top++); }, true);
      FC.dragByTitle(frame, bar);
      FC.desktop.append(frame);
      return id;
    },

    // A window's close button comes after what the window holds, so that Tab reaches it
    // after the window's controls; it is shown in the title bar.
    appendChild: function(parent, element) {
      parent.insertBefore(element, parent.querySelector(':scope > .fc-close'));
    },

    // A window moves with its title bar dragged by the primary button.
    dragByTitle: function(frame, bar) {
      bar.addEventListener('pointerdown', function(event) {
        if (event.button !== 0 || event.target !== bar && !event.target.classList.contains('fc-caption')) return;
        var startX = event.clientX - frame.offsetLeft, startY = event.clientY - frame.offsetTop;
        bar.setPointerCapture(event.pointerId);
        function move(e) {
          frame.style.left = Math.max(0, Math.round(e.clientX - startX)) + 'px';
          frame.style.top = Math.max(0, Math.round(e.clientY - startY)) + 'px';
        }
        function up() {
          bar.removeEventListener('pointermove', move);
          bar.removeEventListener('pointerup', up);
          FC.alignPictures();
        }
        bar.addEventListener('pointermove', move);
        bar.addEventListener('pointerup', up);
      });
    },

    dialog: function(className, title) {
      var dialog = document.createElement('dialog');
      dialog.className = 'fc-dialog ' + className;
      var form = document.createElement('form');
      form.method = 'dialog';
      var heading = document.createElement('h2');
      heading.className = 'fc-title fc-caption';
      heading.textContent = title;
      heading.id = className + '-title';
      dialog.setAttribute('aria-labelledby', heading.id);
      form.append(heading);
      dialog.append(form);
      document.body.append(dialog);
      return dialog;
    },

    button: function(text, value) {
      var button = document.createElement('button');
      button.value = value;
      button.textContent = text;
      return button;
    },

    chooser: null,

    // The colour chooser: the browser's own colour input beside the three parts as
    // numbers, which keyboards and screen readers can set exactly; OK and Cancel.
    makeChooser: function() {
      var dialog = FC.dialog('fc-chooser', 'Color');
      var form = dialog.querySelector('form');
      var fields = document.createElement('div');
      fields.className = 'fc-fields';
      var swatch = document.createElement('input');
      swatch.type = 'color';
      swatch.setAttribute('aria-label', 'Color');
      var wrap = document.createElement('label');
      wrap.append('Color ', swatch);
      fields.append(wrap);
      var parts = ['Red', 'Green', 'Blue'].map(function(name) {
        var input = document.createElement('input');
        input.type = 'number';
        input.min = '0';
        input.max = '255';
        input.step = '1';
        input.required = true;
        input.name = name.toLowerCase();
        var label = document.createElement('label');
        label.append(name + ' ', input);
        fields.append(label);
        return input;
      });
      var buttons = document.createElement('div');
      buttons.className = 'fc-buttons';
      var ok = FC.button('OK', 'ok');
      var cancel = FC.button('Cancel', 'cancel');
      cancel.formNoValidate = true;
      buttons.append(ok, cancel);
      form.append(fields, buttons);
      function hex(v) { return (v < 16 ? '0' : '') + v.toString(16); }
      function value(input) { return Math.max(0, Math.min(255, Math.round(Number(input.value)) || 0)); }
      swatch.addEventListener('input', function() {
        for (var i = 0; i < 3; ++i) parts[i].value = String(parseInt(swatch.value.substr(1 + 2 * i, 2), 16));
      });
      parts.forEach(function(input) {
        input.addEventListener('input', function() { swatch.value = '#' + parts.map(value).map(hex).join(''); });
      });
      FC.chooser = {
        dialog: dialog,
        open: function(packed) {
          var rgb = [packed & 255, (packed >> 8) & 255, (packed >> 16) & 255];
          for (var i = 0; i < 3; ++i) parts[i].value = String(rgb[i]);
          swatch.value = '#' + rgb.map(hex).join('');
          dialog.returnValue = 'cancel';
          dialog.showModal();
        },
        result: function() {
          if (dialog.returnValue !== 'ok') return -1;
          var rgb = parts.map(value);
          return rgb[0] + 256 * rgb[1] + 65536 * rgb[2];
        },
      };
    },

    messageBox: null,

    makeMessageBox: function() {
      var dialog = FC.dialog('fc-message', '');
      dialog.setAttribute('role', 'alertdialog');
      var form = dialog.querySelector('form');
      var text = document.createElement('p');
      text.id = 'fc-message-text';
      dialog.setAttribute('aria-describedby', text.id);
      var buttons = document.createElement('div');
      buttons.className = 'fc-buttons';
      buttons.append(FC.button('OK', 'ok'));
      form.append(text, buttons);
      FC.messageBox = {dialog: dialog, title: form.querySelector('h2'), text: text};
    },

    // Runs until the dialog closes (OK, Cancel or Escape), then resumes the program.
    waitForClose: function(dialog, wakeUp, result) {
      dialog.addEventListener('close', function closed() {
        dialog.removeEventListener('close', closed);
        FC.resume(wakeUp, result());
      });
    },
  },

  fc_init__deps: ['$FC'],
  fc_init: function(title) {
    document.title = UTF8ToString(title);
    FC.desktop = document.getElementById('desktop');
    // A polite live region: a screen reader says what is put into it once it is idle.
    FC.announcer = document.createElement('div');
    FC.announcer.className = 'fc-unseen';
    FC.announcer.setAttribute('aria-live', 'polite');
    FC.desktop.append(FC.announcer);
    FC.watchRatio();
    window.addEventListener('resize', FC.rescale);
    return 0;
  },

  fc_make__deps: ['$FC'],
  fc_make: function(parentId, kindPtr) {
    var kind = UTF8ToString(kindPtr);
    if (kind === 'window') return FC.makeWindow();
    var parent = FC.elements[parentId];
    var element;
    if (kind === 'button') {
      element = document.createElement('button');
      element.type = 'button';
    } else if (kind === 'canvas') {
      element = document.createElement('canvas');
      element.setAttribute('role', 'img');  // a picture, named by the program
    } else {
      element = document.createElement('div');
    }
    element.className = 'fc-' + kind;
    var id = FC.add(element);
    if (kind === 'button') element.addEventListener('click', function() { FC.post({target: id, kind: 1}); });
    if (kind === 'canvas') {
      FC.watchCanvas(id, element);
      FC.watchCanvasKeys(id, element);
    }
    FC.appendChild(parent, element);
    return id;
  },

  fc_release__deps: ['$FC'],
  fc_release: function(id) {
    FC.elements[id].remove();
    FC.elements[id] = null;
  },

  fc_place__deps: ['$FC'],
  fc_place: function(id, left, top, width, height) {
    FC.elements[id].fcBox = [left, top, width, height];
    FC.placeBox(FC.elements[id]);
  },

  fc_set_style__deps: ['$FC'],
  fc_set_style: function(id, property, value) {
    FC.elements[id].style.setProperty(UTF8ToString(property), UTF8ToString(value));
  },

  fc_set_text__deps: ['$FC'],
  fc_set_text: function(id, text) {
    var element = FC.elements[id];
    if (element.className === 'fc-window') {
      element.querySelector('.fc-close').setAttribute('aria-label', 'Close ' + UTF8ToString(text));
      element = element.querySelector('.fc-caption');
    }
    element.textContent = UTF8ToString(text);
  },

  // A new name of a control that had one is announced, as desktops announce a change of
  // name.
  fc_set_name__deps: ['$FC'],
  fc_set_name: function(id, name) {
    var element = FC.elements[id], text = UTF8ToString(name), before = element.getAttribute('aria-label');
    element.setAttribute('aria-label', text);
    if (before !== null && before !== text) FC.announcer.textContent = text;
  },

  fc_set_attribute__deps: ['$FC'],
  fc_set_attribute: function(id, name, value) {
    FC.elements[id].setAttribute(UTF8ToString(name), UTF8ToString(value));
  },

  fc_describe__deps: ['$FC'],
  fc_describe: function(id, description) {
    var element = FC.elements[id], text = UTF8ToString(description);
    var before = element.getAttribute('aria-description');
    element.setAttribute('aria-description', text);
    if (before !== null && before !== text) FC.announcer.textContent = text;
  },

  fc_focus__deps: ['$FC'],
  fc_focus: function(id) { FC.elements[id].focus({preventScroll: true}); },

  // Over the canvas, never in it: a black square round the pixel inside a white one.
  fc_show_cursor__deps: ['$FC'],
  fc_show_cursor: function(id, x, y, shown) {
    var canvas = FC.elements[id];
    if (!canvas.fcCursor) {
      var cursor = document.createElement('div');
      cursor.className = 'fc-keyboard-cursor';
      cursor.setAttribute('aria-hidden', 'true');
      cursor.style.cssText = 'position: absolute; box-sizing: border-box; width: 11px; height: 11px; ' +
                             'border: 1px solid #fff; outline: 1px solid #000; outline-offset: -2px; ' +
                             'pointer-events: none;';
      canvas.fcCursor = cursor;
    }
    var cursor = canvas.fcCursor;
    if (cursor.parentNode !== canvas.parentNode) canvas.after(cursor);
    // Where the picture's pixels are on the page, whatever the size of their blocks.
    var picture = canvas.getBoundingClientRect(), parent = canvas.parentNode.getBoundingClientRect();
    var unit = picture.width / canvas.width;
    cursor.style.left = (picture.left - parent.left - canvas.parentNode.clientLeft + (x - 5) * unit) + 'px';
    cursor.style.top = (picture.top - parent.top - canvas.parentNode.clientTop + (y - 5) * unit) + 'px';
    cursor.style.width = cursor.style.height = (11 * unit) + 'px';
    cursor.hidden = !shown;
  },

  fc_set_visible__deps: ['$FC'],
  fc_set_visible: function(id, visible) {
    FC.elements[id].hidden = !visible;
    if (FC.elements[id].className === 'fc-window') FC.arrange();
  },

  fc_append__deps: ['$FC'],
  fc_append: function(parentId, childId) {
    FC.elements[parentId].append(FC.elements[childId]);
  },

  // The size of the element's text in its own font, measured by a canvas: the page is not
  // laid out for it, which measuring a box of the page would force, and a window that is
  // hidden does not matter. Its height is the font's, above and below the baseline.
  $fcTextBox__deps: ['$FC'],
  $fcTextBox: function(id) {
    var element = FC.elements[id];
    if (!FC.measure) FC.measure = document.createElement('canvas').getContext('2d');
    FC.measure.font = getComputedStyle(element).font;
    var metrics = FC.measure.measureText(element.textContent);
    return {width: metrics.width, height: metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent};
  },
  fc_text_width__deps: ['$fcTextBox'],
  fc_text_width: function(id) { return Math.ceil(fcTextBox(id).width); },
  fc_text_height__deps: ['$fcTextBox'],
  fc_text_height: function(id) { return Math.ceil(fcTextBox(id).height); },

  // The pixels onto the canvas, before returning: the backing store is kept at the
  // bitmap's size, so each pixel is one pixel of the canvas. The canvas copies them from
  // the program's memory.
  fc_put_pixels__deps: ['$FC'],
  fc_put_pixels: function(id, pixels, width, height) {
    var canvas = FC.elements[id];
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
    canvas.getContext('2d').putImageData(new ImageData(bytes, width, height), 0, 0);
  },

  fc_next_event__deps: ['$FC'],
  fc_next_event: function(eventPtr) {
    return Asyncify.handleSleep(function(wakeUp) {
      function deliver() {
        var e = FC.queue.shift();
        var at = eventPtr >> 2;
        HEAP32[at] = e.target;
        HEAP32[at + 1] = e.kind;
        HEAP32[at + 2] = e.button || 0;
        HEAP32[at + 3] = e.shift || 0;
        HEAP32[at + 4] = e.x || 0;
        HEAP32[at + 5] = e.y || 0;
        FC.resume(wakeUp, 0);
      }
      if (FC.queue.length > 0) {
        deliver();
      } else {
        FC.waiting = deliver;
      }
    });
  },

  // A break for the page: the program goes on in a task of its own, after the browser has
  // handled what waits (input, a frame). A message comes back at once, and also in a tab
  // that is hidden, where timers are slowed.
  fc_yield__deps: ['$FC'],
  fc_yield: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      var channel = new MessageChannel();
      channel.port1.onmessage = function() {
        channel.port1.close();
        FC.resume(wakeUp, 0);
      };
      channel.port2.postMessage(0);
    });
  },

  fc_choose_color__deps: ['$FC'],
  fc_choose_color: function(initial) {
    return Asyncify.handleSleep(function(wakeUp) {
      if (!FC.chooser) FC.makeChooser();
      FC.waitForClose(FC.chooser.dialog, wakeUp, FC.chooser.result);
      FC.chooser.open(initial);
    });
  },

  fc_message_box__deps: ['$FC'],
  fc_message_box: function(title, message) {
    return Asyncify.handleSleep(function(wakeUp) {
      if (!FC.messageBox) FC.makeMessageBox();
      FC.messageBox.title.textContent = UTF8ToString(title);
      FC.messageBox.text.textContent = UTF8ToString(message);
      FC.waitForClose(FC.messageBox.dialog, wakeUp, function() { return 0; });
      FC.messageBox.dialog.showModal();
    });
  },
});
