// The DOM side of the browser backend (an emscripten JavaScript library, linked with
// --js-library). The C++ drivers call the ct_* functions below (declared in Dom.h);
// what the page reports comes back through the entry points of Events.h:
//   _web_post(kind, handle, a, b, c, d)   queued: runs from the innermost running loop
//   _web_key(handle, press, key, shift, character)   direct: the key filters
//   _web_input(handle)                     direct: an edit's text changed
//
// For a test driver in the page: each control is one element with the id
// "ct-<handle>", data-handle="<handle>" (the control's handle) and data-kind (form,
// panel, label, edit, button, paintbox); a form's controls sit in its
// "ct-<handle>-client" element, its caption in "ct-<handle>-title", and a form that
// can be resized has the corner ".ct-grip". Dialogs are <dialog id="ct-dialog-<n>">
// with data-kind "save" (fields "ct-dialog-<n>-name" and "ct-dialog-<n>-type") or
// "message" (text "ct-dialog-<n>-text"), their buttons marked data-answer (save,
// cancel, ok), data-owner the handle of the form that owns it (none: no owner) and,
// for a save dialog, data-serial the same number each time the same dialog shows. Tooltips are "ct-tip-<n>" (data-kind "tooltip"). The page's Module
// may set saveAsDownload (always download, never the save picker; also under
// automation) and onDownload(name, bytes) (told of every download), and hears
// onSessionEnded when the program has ended.

mergeInto(LibraryManager.library, {
  $CT__deps: ['$FS', 'malloc'],
  $CT: {
    // Event kinds of _web_post (Events.h lists the same numbers); `activation` is
    // Events.h's activate, whose name CT.activate() below has.
    click: 1, mouse: 2, enter: 3, leave: 4, focusIn: 5, focusOut: 6, close: 7,
    userResize: 8, userMove: 9, activation: 10, dialogAnswer: 11, tick: 12, letThrough: 13,
    timers: {},
    tips: {},
    dialogs: {},
    pickerHandles: {},
    wake: null,
    zTop: 10,
    measureContext: null,

    desktop: function() {
      var desk = document.getElementById('ct-desktop');
      if (!desk) {
        desk = document.createElement('div');
        desk.id = 'ct-desktop';
        document.body.appendChild(desk);
      }
      return desk;
    },
    el: function(handle) { return document.getElementById('ct-' + handle); },
    client: function(handle) {
      var e = CT.el(handle);
      return e ? (e.ctClient || e) : null;
    },
    str: function(ptr) { return ptr ? UTF8ToString(ptr) : ''; },
    newString: function(text) {
      var size = lengthBytesUTF8(text) + 1;
      var ptr = _malloc(size);
      stringToUTF8(text, ptr, size);
      return ptr;
    },
    color: function(rgb) { return '#' + ('00000' + (rgb >>> 0).toString(16)).slice(-6); },
    shiftOf: function(e) {
      return (e.shiftKey ? 4 : 0) | (e.ctrlKey ? 8 : 0) | (e.altKey ? 32 : 0);
    },
    buttonsOf: function(e) {
      var b = e.buttons || 0;
      return ((b & 1) ? 1 : 0) | ((b & 2) ? 2 : 0) | ((b & 4) ? 16 : 0);
    },
    post: function(kind, handle, a, b, c, d) {
      _web_post(kind, handle, a | 0, b | 0, c | 0, d | 0);
    },
    // The pointer's place in the element's client area (inside its border).
    clientPoint: function(target, e) {
      var r = target.getBoundingClientRect();
      return [Math.floor(e.clientX - r.left - target.clientLeft),
              Math.floor(e.clientY - r.top - target.clientTop)];
    },
    listenMouse: function(target, handle) {
      var report = function(type, e, button) {
        var p = CT.clientPoint(target, e);
        var keys = CT.buttonsOf(e) | CT.shiftOf(e);
        if (type === 4) {
          // 120 per notch, positive away from the user.
          // The page scrolls 100 pixels or 3 lines per notch.
          var notches = -e.deltaY / (e.deltaMode === 0 ? 100 : 3);
          var delta = Math.max(-32768, Math.min(32767, Math.round(notches * 120)));
          if (delta === 0) return;
          keys = (keys & 0xFFFF) | ((delta & 0xFFFF) << 16);
        }
        CT.post(CT.mouse, handle, type | (button << 8), p[0], p[1], keys);
      };
      var buttonOf = function(e) { return e.button === 0 ? 1 : e.button === 2 ? 2 : e.button === 1 ? 3 : 0; };
      target.addEventListener('pointerdown', function(e) { target.ctPointer = e.pointerId; });
      // As Windows reports a double click: the second press of it comes as the
      // double click (its release as a release), a third as a press again.
      target.addEventListener('mousedown', function(e) {
        if (e.target !== target && e.target.closest('[data-handle]') !== target) return;
        if (buttonOf(e)) report(e.detail > 1 && e.detail % 2 === 0 ? 3 : 0, e, buttonOf(e));
      });
      target.addEventListener('pointerup', function(e) {
        if (e.target !== target && e.target.closest('[data-handle]') !== target && !target.ctCaptured) return;
        if (buttonOf(e)) report(1, e, buttonOf(e));
      });
      target.addEventListener('pointermove', function(e) {
        if (e.target !== target && e.target.closest('[data-handle]') !== target && !target.ctCaptured) return;
        report(2, e, 0);
      });
      target.addEventListener('wheel', function(e) {
        if (e.target !== target && e.target.closest('[data-handle]') !== target) return;
        report(4, e, 0);
      }, {passive: true});
      target.addEventListener('pointerenter', function() { CT.post(CT.enter, handle); });
      target.addEventListener('pointerleave', function() { CT.post(CT.leave, handle); });
    },
    listenKeys: function(target, handle) {
      var key = function(e, press) {
        if (e.isComposing) return;
        var ch = 0;
        if (press && e.key && e.key.length <= 2) {
          var cp = e.key.codePointAt(0);
          if (e.key.length === String.fromCodePoint(cp).length) ch = cp;
        }
        if (press && !ch) {
          if (e.keyCode === 13) ch = 13;
          else if (e.keyCode === 8) ch = 8;
          else if (e.keyCode === 27) ch = 27;
          else if (e.keyCode === 9) ch = 9;
        }
        // Ctrl with a letter types the letter's control character, as on Windows.
        if (press && e.ctrlKey && !e.altKey && e.keyCode >= 65 && e.keyCode <= 90) ch = e.keyCode - 64;
        var answer = _web_key(handle, press ? 1 : 0, e.keyCode | 0, CT.shiftOf(e), ch);
        if (answer & 1) e.preventDefault();
        // The character this press types went through the filters already.
        target.ctKeyFiltered = press && ch >= 32 && !(answer & 1);
        e.stopPropagation();
      };
      target.addEventListener('keydown', function(e) { key(e, true); });
      target.addEventListener('keyup', function(e) { key(e, false); });
    },
    listenFocus: function(target, handle) {
      target.addEventListener('focus', function() { CT.post(CT.focusIn, handle); });
      target.addEventListener('blur', function() { CT.post(CT.focusOut, handle); });
    },
    // A form's caption: dragged to move the window, its close button asks to close.
    decorateForm: function(form, handle) {
      var caption = document.createElement('div');
      caption.className = 'ct-caption';
      var icon = document.createElement('img');
      icon.className = 'ct-icon';
      icon.alt = '';
      var title = document.createElement('span');
      title.className = 'ct-title';
      title.id = 'ct-' + handle + '-title';
      var close = document.createElement('button');
      close.type = 'button';
      close.className = 'ct-close';
      close.tabIndex = -1;
      close.setAttribute('aria-label', '\u0417\u0430\u043a\u0440\u044b\u0442\u044c');
      close.textContent = '\u00d7';
      close.addEventListener('click', function() { CT.post(CT.close, handle); });
      caption.append(icon, title, close);
      var client = document.createElement('div');
      client.className = 'ct-client';
      client.id = 'ct-' + handle + '-client';
      var grip = document.createElement('div');
      grip.className = 'ct-grip';
      form.append(caption, client, grip);
      form.ctClient = client;
      form.ctTitle = title;
      form.ctIcon = icon;
      form.setAttribute('aria-labelledby', title.id);
      form.setAttribute('role', 'group');
      var drag = function(handleEl, kind) {
        handleEl.addEventListener('pointerdown', function(e) {
          if (e.button !== 0 || e.target === close) return;
          e.preventDefault();
          handleEl.setPointerCapture(e.pointerId);
          var start = [e.clientX, e.clientY, form.offsetLeft, form.offsetTop,
                       form.offsetWidth, form.offsetHeight];
          var move = function(m) {
            var dx = Math.round(m.clientX - start[0]), dy = Math.round(m.clientY - start[1]);
            if (kind === CT.userMove) CT.post(CT.userMove, handle, start[2] + dx, start[3] + dy);
            else CT.post(CT.userResize, handle, start[4] + dx, start[5] + dy);
          };
          var up = function() {
            handleEl.removeEventListener('pointermove', move);
            handleEl.removeEventListener('pointerup', up);
          };
          handleEl.addEventListener('pointermove', move);
          handleEl.addEventListener('pointerup', up);
        });
      };
      drag(caption, CT.userMove);
      drag(grip, CT.userResize);
      form.addEventListener('pointerdown', function() { CT.activate(handle); }, true);
      form.addEventListener('focusin', function() { CT.activate(handle); });
    },
    active: 0,
    activate: function(handle) {
      if (CT.active === handle) return;
      var previous = CT.active;
      CT.active = handle;
      var form = CT.el(handle);
      if (form && !form.classList.contains('ct-modal-form')) form.style.zIndex = ++CT.zTop;
      if (previous && CT.el(previous)) {
        CT.el(previous).classList.remove('ct-active');
        CT.post(CT.activation, previous, 0);
      }
      if (form) form.classList.add('ct-active');
      CT.post(CT.activation, handle, 1);
    },
    fontCss: function(ptr) { return CT.str(ptr); },
    // Types `text` over the selection as the user would: within the field's limit,
    // one change notification when the text changed.
    insertText: function(e, handle, text) {
      if (e.readOnly || e.disabled) return;
      var start = e.selectionStart, end = e.selectionEnd;
      if (e.maxLength > 0) {
        var room = e.maxLength - (e.value.length - (end - start));
        if (text.length > room) text = text.slice(0, Math.max(room, 0));
      }
      if (text.length === 0 && start === end) return;
      var before = e.value;
      e.setRangeText(text, start, end, 'end');
      if (e.value !== before) _web_input(handle);
    },
    newDialog: function(id, kind, caption) {
      var d = document.createElement('dialog');
      d.id = 'ct-dialog-' + id;
      d.className = 'ct-dialog';
      d.dataset.kind = kind;
      var h = document.createElement('h2');
      h.className = 'ct-dialog-title';
      h.id = d.id + '-title';
      h.textContent = caption;
      d.append(h);
      d.setAttribute('aria-labelledby', h.id);
      // Escape cancels, through the queue like the buttons.
      d.addEventListener('cancel', function(e) { e.preventDefault(); CT.post(CT.dialogAnswer, id, 0); });
      // Without a recent user activation the browser closes the dialog on Escape
      // without a cancelable event: that is a cancel too (ct_dialog_close forgets the
      // dialog before it closes it).
      d.addEventListener('close', function() { if (CT.dialogs[id] === d) CT.post(CT.dialogAnswer, id, 0); });
      document.body.appendChild(d);
      CT.dialogs[id] = d;
      return d;
    },
    dialogButton: function(d, text, onClick) {
      var b = document.createElement('button');
      b.type = 'button';
      b.textContent = text;
      b.addEventListener('click', onClick);
      return b;
    },
    // The browser's own save picker where it has one; a page under automation (tests)
    // or one that asks for downloads (Module.saveAsDownload) downloads instead.
    usePicker: function() {
      return typeof window.showSaveFilePicker === 'function' && !navigator.webdriver &&
             !Module.saveAsDownload;
    },
  },

  ct_session_start__deps: ['$CT'],
  ct_session_start: function() {
    CT.desktop();
    try { FS.mkdir('/downloads'); } catch (e) {}
  },

  ct_session_ended__deps: ['$CT'],
  ct_session_ended: function() {
    if (Module.onSessionEnded) Module.onSessionEnded();
  },

  // kind: 0 panel, 1 form, 2 label, 3 edit, 4 button, 5 paint box.
  ct_create__deps: ['$CT'],
  ct_create: function(handle, kind, parentHandle, readOnly, alignment) {
    var tags = ['div', 'section', 'div', 'input', 'button', 'canvas'];
    var names = ['panel', 'form', 'label', 'edit', 'button', 'paintbox'];
    var e = document.createElement(tags[kind]);
    e.id = 'ct-' + handle;
    e.className = 'ct-control ct-' + names[kind];
    e.dataset.handle = handle;
    e.dataset.kind = names[kind];
    if (kind === 1) {
      // A form takes the focus itself when none of its controls has it.
      e.tabIndex = -1;
      CT.decorateForm(e, handle);
      e.style.zIndex = ++CT.zTop;
      CT.desktop().appendChild(e);
    } else {
      var parent = CT.client(parentHandle) || CT.desktop();
      parent.appendChild(e);
    }
    if (kind === 3) {
      e.type = 'text';
      e.spellcheck = false;
      e.autocomplete = 'off';
      e.readOnly = !!readOnly;
      e.style.textAlign = ['left', 'right', 'center'][alignment] || 'left';
      e.addEventListener('input', function() { _web_input(handle); });
      // Text typed without a key press of its own (a phone's keyboard, an input
      // method): each character goes through the filters as the press that types it.
      e.addEventListener('beforeinput', function(b) {
        var filtered = e.ctKeyFiltered;
        e.ctKeyFiltered = false;
        if (b.inputType !== 'insertText' || !b.data || filtered) return;
        b.preventDefault();
        for (var c of b.data) {
          var vk = /[0-9]/.test(c) ? c.charCodeAt(0) : /[a-z]/i.test(c) ? c.toUpperCase().charCodeAt(0) : 0;
          if (!(_web_key(handle, 1, vk, 0, c.codePointAt(0)) & 1)) CT.insertText(e, handle, c);
          _web_key(handle, 0, vk, 0, 0);
        }
      });
      // A paste takes the clipboard's first line, as a single-line field does.
      e.addEventListener('paste', function(p) {
        var text = (p.clipboardData && p.clipboardData.getData('text/plain')) || '';
        var line = text.split(/[\r\n]/)[0];
        if (line === text) return;
        p.preventDefault();
        CT.insertText(e, handle, line);
      });
    }
    if (kind === 4) {
      e.type = 'button';
      e.addEventListener('click', function() { CT.post(CT.click, handle); });
    }
    if (kind === 2) {
      e.setAttribute('aria-live', 'polite');
      e.addEventListener('click', function(c) { if (c.button === 0) CT.post(CT.click, handle); });
    }
    if (kind !== 1) CT.listenFocus(e, handle);
    CT.listenKeys(e, handle);
    CT.listenMouse(kind === 1 ? e.ctClient : e, handle);
  },

  ct_destroy__deps: ['$CT'],
  ct_destroy: function(handle) {
    var e = CT.el(handle);
    if (!e) return;
    if (CT.active === handle) CT.active = 0;
    var backdrop = document.getElementById('ct-' + handle + '-backdrop');
    if (backdrop) backdrop.remove();
    // The element and its children go; their focus is lost, not handed on.
    e.remove();
  },

  ct_set_geometry__deps: ['$CT'],
  ct_set_geometry: function(handle, x, y, w, h) {
    var e = CT.el(handle);
    if (!e) return;
    e.style.left = x + 'px';
    e.style.top = y + 'px';
    e.style.width = Math.max(w, 0) + 'px';
    e.style.height = Math.max(h, 0) + 'px';
  },

  // Writes the client area's width and height (two ints) at `out`.
  ct_client_size__deps: ['$CT'],
  ct_client_size: function(handle, out) {
    var c = CT.client(handle);
    HEAP32[out >> 2] = c ? c.clientWidth : 0;
    HEAP32[(out >> 2) + 1] = c ? c.clientHeight : 0;
  },

  // The client area's top-left corner in page coordinates.
  ct_client_origin__deps: ['$CT'],
  ct_client_origin: function(handle, out) {
    var c = CT.client(handle), x = 0, y = 0;
    if (c) {
      var r = c.getBoundingClientRect();
      var desk = CT.desktop().getBoundingClientRect();
      x = Math.round(r.left - desk.left + c.clientLeft);
      y = Math.round(r.top - desk.top + c.clientTop);
    }
    HEAP32[out >> 2] = x;
    HEAP32[(out >> 2) + 1] = y;
  },

  // The frame a form draws around its client area: left, top, right, bottom.
  ct_form_frame__deps: ['$CT'],
  ct_form_frame: function(handle, out) {
    var e = CT.el(handle), m = [0, 0, 0, 0];
    if (e && e.ctClient && e.style.display !== 'none') {
      var o = e.getBoundingClientRect(), i = e.ctClient.getBoundingClientRect();
      m = [Math.round(i.left - o.left), Math.round(i.top - o.top),
           Math.round(o.right - i.right), Math.round(o.bottom - i.bottom)];
    }
    for (var k = 0; k < 4; ++k) HEAP32[(out >> 2) + k] = m[k];
  },

  // part 0: the element, 1: its client area.
  ct_set_css__deps: ['$CT'],
  ct_set_css: function(handle, part, name, value) {
    var e = part ? CT.client(handle) : CT.el(handle);
    if (!e) return;
    var v = CT.str(value);
    if (v) e.style.setProperty(CT.str(name), v); else e.style.removeProperty(CT.str(name));
  },

  ct_set_class__deps: ['$CT'],
  ct_set_class: function(handle, name, on) {
    var e = CT.el(handle);
    if (e) e.classList.toggle(CT.str(name), !!on);
  },

  ct_set_attr__deps: ['$CT'],
  ct_set_attr: function(handle, name, value) {
    var e = CT.el(handle);
    if (!e) return;
    if (value) e.setAttribute(CT.str(name), CT.str(value)); else e.removeAttribute(CT.str(name));
  },

  // A hidden description element for aria-describedby.
  ct_set_description__deps: ['$CT'],
  ct_set_description: function(handle, text) {
    var e = CT.el(handle);
    if (!e) return;
    var id = 'ct-' + handle + '-description';
    var d = document.getElementById(id);
    var t = CT.str(text);
    if (!t) {
      if (d) d.remove();
      e.removeAttribute('aria-describedby');
      return;
    }
    if (!d) {
      d = document.createElement('span');
      d.id = id;
      d.className = 'ct-hidden-text';
      CT.desktop().appendChild(d);
    }
    d.textContent = t;
    e.setAttribute('aria-describedby', id);
  },

  ct_set_text__deps: ['$CT'],
  ct_set_text: function(handle, text) {
    var e = CT.el(handle);
    if (!e) return;
    var t = CT.str(text);
    if (e.ctTitle) e.ctTitle.textContent = t;
    else if (e.tagName === 'INPUT') { e.value = t; e.setSelectionRange(0, 0); }
    else e.textContent = t;
  },

  ct_get_text__deps: ['$CT', 'malloc'],
  ct_get_text: function(handle) {
    var e = CT.el(handle), t = '';
    if (e) t = e.ctTitle ? e.ctTitle.textContent : e.tagName === 'INPUT' ? e.value : e.textContent;
    return CT.newString(t);
  },

  ct_set_document_title__deps: ['$CT'],
  ct_set_document_title: function(text) { document.title = CT.str(text); },

  ct_set_icon__deps: ['$CT'],
  ct_set_icon: function(handle, url) {
    var e = CT.el(handle);
    if (e && e.ctIcon) {
      var u = CT.str(url);
      if (u) e.ctIcon.src = u; else e.ctIcon.removeAttribute('src');
      e.ctIcon.style.display = u ? '' : 'none';
    }
  },

  ct_edit_length__deps: ['$CT'],
  ct_edit_length: function(handle) {
    var e = CT.el(handle);
    return e ? e.value.length : 0;
  },

  ct_edit_selection__deps: ['$CT'],
  ct_edit_selection: function(handle, out) {
    var e = CT.el(handle), s = 0, l = 0;
    if (e && e.selectionStart !== null) {
      s = e.selectionStart;
      l = e.selectionEnd - e.selectionStart;
      if (l === 0 && e.selectionDirection === 'backward') s = e.selectionStart;
    }
    HEAP32[out >> 2] = s;
    HEAP32[(out >> 2) + 1] = l;
  },

  ct_edit_set_selection__deps: ['$CT'],
  ct_edit_set_selection: function(handle, start, end) {
    var e = CT.el(handle);
    if (e) e.setSelectionRange(start, end, 'forward');
  },

  ct_edit_set_max_length__deps: ['$CT'],
  ct_edit_set_max_length: function(handle, length) {
    var e = CT.el(handle);
    if (!e) return;
    if (length > 0) e.maxLength = length; else e.removeAttribute('maxlength');
  },

  ct_edit_set_password__deps: ['$CT'],
  ct_edit_set_password: function(handle, on) {
    var e = CT.el(handle);
    if (e) e.type = on ? 'password' : 'text';
  },

  // Types `text` over the selection as the user would: within the field's limit,
  // one change notification when the text changed.
  ct_edit_type__deps: ['$CT'],
  ct_edit_type: function(handle, text) {
    var e = CT.el(handle);
    if (e) CT.insertText(e, handle, CT.str(text));
  },

  ct_focus__deps: ['$CT'],
  ct_focus: function(handle) {
    var e = CT.el(handle);
    if (!e) return;
    if (e.ctClient) {
      CT.activate(handle);
      if (!e.contains(document.activeElement)) e.focus({preventScroll: true});
    } else {
      e.focus({preventScroll: true});
    }
  },

  ct_has_focus__deps: ['$CT'],
  ct_has_focus: function(handle) {
    var e = CT.el(handle);
    return e && document.activeElement === e ? 1 : 0;
  },

  ct_blur__deps: ['$CT'],
  ct_blur: function(handle) {
    var e = CT.el(handle);
    if (e && e.contains(document.activeElement)) document.activeElement.blur();
  },

  ct_set_tabbable__deps: ['$CT'],
  ct_set_tabbable: function(handle, on) {
    var e = CT.el(handle);
    if (e) e.tabIndex = on ? 0 : -1;
  },

  ct_set_visible__deps: ['$CT'],
  ct_set_visible: function(handle, on) {
    var e = CT.el(handle);
    if (!e) return;
    e.style.display = on ? 'block' : 'none';
    if (on && e.ctClient) CT.activate(handle);
  },

  ct_set_enabled__deps: ['$CT'],
  ct_set_enabled: function(handle, on) {
    var e = CT.el(handle);
    if (!e) return;
    if ('disabled' in e && e.tagName !== 'SECTION') e.disabled = !on;
    if (on) e.removeAttribute('aria-disabled'); else e.setAttribute('aria-disabled', 'true');
    e.classList.toggle('ct-disabled', !on);
  },

  ct_capture__deps: ['$CT'],
  ct_capture: function(handle, on) {
    var e = CT.el(handle);
    if (!e || e.ctPointer === undefined) return;
    try {
      if (on) e.setPointerCapture(e.ctPointer); else e.releasePointerCapture(e.ctPointer);
      e.ctCaptured = !!on;
    } catch (x) {}
  },

  ct_raise__deps: ['$CT'],
  ct_raise: function(handle) {
    var e = CT.el(handle);
    if (e) { e.style.zIndex = ++CT.zTop; CT.activate(handle); }
  },

  // A modal form: a backdrop below it takes the pointer from every other window.
  ct_set_modal__deps: ['$CT'],
  ct_set_modal: function(handle, on) {
    var e = CT.el(handle);
    if (!e) return;
    var id = 'ct-' + handle + '-backdrop';
    var backdrop = document.getElementById(id);
    if (on && !backdrop) {
      backdrop = document.createElement('div');
      backdrop.id = id;
      backdrop.className = 'ct-backdrop';
      backdrop.style.zIndex = ++CT.zTop;
      CT.desktop().appendChild(backdrop);
      e.style.zIndex = ++CT.zTop;
      e.classList.add('ct-modal-form');
    } else if (!on && backdrop) {
      backdrop.remove();
      e.classList.remove('ct-modal-form');
    }
  },

  // The width and height of one line of text in a CSS font.
  ct_text_extent__deps: ['$CT'],
  ct_text_extent: function(font, text, out) {
    if (!CT.measureContext) CT.measureContext = document.createElement('canvas').getContext('2d');
    var c = CT.measureContext;
    c.font = CT.str(font);
    var m = c.measureText(CT.str(text));
    var probe = c.measureText('\u0419g');
    var font = probe.fontBoundingBoxAscent !== undefined;
    var ascent = font ? probe.fontBoundingBoxAscent : probe.actualBoundingBoxAscent;
    var descent = font ? probe.fontBoundingBoxDescent : probe.actualBoundingBoxDescent;
    HEAP32[out >> 2] = Math.ceil(m.width);
    HEAP32[(out >> 2) + 1] = Math.ceil(ascent + descent);
  },

  // ---- Paint boxes: the canvas's own pixels are its client area, one per CSS pixel;
  // each paint draws it afresh.
  ct_canvas_begin__deps: ['$CT'],
  ct_canvas_begin: function(handle, w, h) {
    var e = CT.el(handle);
    if (!e || e.tagName !== 'CANVAS') return 0;
    if (e.width !== w) e.width = w;
    if (e.height !== h) e.height = h;
    var c = e.getContext('2d');
    c.setTransform(1, 0, 0, 1, 0, 0);
    c.clearRect(0, 0, w, h);
    CT.canvas = c;
    return 1;
  },
  ct_canvas_end__deps: ['$CT'],
  ct_canvas_end: function() { CT.canvas = null; },

  ct_canvas_fill__deps: ['$CT'],
  ct_canvas_fill: function(x, y, w, h, rgb) {
    var c = CT.canvas;
    if (!c) return;
    c.fillStyle = CT.color(rgb);
    c.fillRect(x, y, w, h);
  },

  // A figure as a path: 0 ellipse (box), 1 round rectangle (box and corner radii),
  // 2 polygon (points), 3 line (two points). Filled when `fill` >= 0; outlined with
  // the pen when `width` > 0. `dash`: the dash pattern's index (0 solid).
  ct_canvas_figure__deps: ['$CT'],
  ct_canvas_figure: function(kind, points, count, rx, ry, fill, pen, width, dash) {
    var c = CT.canvas;
    if (!c) return;
    // Points come in half pixels.
    var p = function(i) {
      return [HEAP32[(points >> 2) + 2 * i] / 2, HEAP32[(points >> 2) + 2 * i + 1] / 2];
    };
    var path = new Path2D();
    if (kind === 0) {
      var a = p(0), b = p(1);
      path.ellipse((a[0] + b[0]) / 2, (a[1] + b[1]) / 2, Math.abs(b[0] - a[0]) / 2,
                   Math.abs(b[1] - a[1]) / 2, 0, 0, 2 * Math.PI);
    } else if (kind === 1) {
      var a1 = p(0), b1 = p(1);
      var w = b1[0] - a1[0], h = b1[1] - a1[1];
      if (path.roundRect)
        path.roundRect(a1[0], a1[1], w, h, [Math.max(Math.min(rx, w / 2), 0), Math.max(Math.min(ry, h / 2), 0)]);
      else
        path.rect(a1[0], a1[1], w, h);
    } else {
      for (var i = 0; i < count; ++i) {
        var q = p(i);
        if (i === 0) path.moveTo(q[0], q[1]); else path.lineTo(q[0], q[1]);
      }
      if (kind === 2) path.closePath();
    }
    if (fill >= 0 && kind !== 3) {
      c.fillStyle = CT.color(fill);
      c.fill(path, 'evenodd');
    }
    if (width > 0) {
      var dashes = [[], [4, 2], [1, 2], [4, 2, 1, 2], [4, 2, 1, 2, 1, 2]][dash] || [];
      c.setLineDash(dashes.map(function(v) { return v * Math.max(1, width); }));
      c.lineWidth = width;
      c.lineCap = 'round';
      c.lineJoin = kind === 2 || kind === 3 ? 'round' : 'miter';
      c.strokeStyle = CT.color(pen);
      c.stroke(path);
      c.setLineDash([]);
    }
  },

  // ---- Tooltips: an element on the page that lets the pointer through.
  ct_tip_show__deps: ['$CT'],
  ct_tip_show: function(id, text, title, font, fg, bg, maxWidth, margin, balloon, x, y) {
    var tip = document.getElementById('ct-tip-' + id);
    if (!tip) {
      tip = document.createElement('div');
      tip.id = 'ct-tip-' + id;
      tip.className = 'ct-tooltip';
      tip.dataset.kind = 'tooltip';
      tip.setAttribute('role', 'tooltip');
      CT.desktop().appendChild(tip);
    }
    tip.textContent = '';
    var t = CT.str(title);
    if (t) {
      var b = document.createElement('b');
      b.textContent = t;
      tip.append(b, document.createElement('br'));
    }
    tip.append(document.createTextNode(CT.str(text)));
    tip.style.font = CT.str(font);
    tip.style.color = CT.color(fg);
    tip.style.background = CT.color(bg);
    tip.style.padding = margin + 'px';
    tip.style.whiteSpace = maxWidth >= 0 ? 'pre-wrap' : 'pre';
    tip.style.maxWidth = maxWidth >= 0 ? Math.max(maxWidth, 1) + 'px' : '';
    tip.style.borderRadius = balloon ? '8px' : '';
    tip.style.left = x + 'px';
    tip.style.top = y + 'px';
    tip.style.zIndex = 1000000;
    tip.style.display = '';
  },
  ct_tip_move__deps: ['$CT'],
  ct_tip_move: function(id, x, y) {
    var tip = document.getElementById('ct-tip-' + id);
    if (tip) { tip.style.left = x + 'px'; tip.style.top = y + 'px'; }
  },
  ct_tip_hide__deps: ['$CT'],
  ct_tip_hide: function(id, remove) {
    var tip = document.getElementById('ct-tip-' + id);
    if (!tip) return;
    if (remove) tip.remove(); else tip.style.display = 'none';
  },

  // ---- Dialogs: an in-page modal <dialog>; its buttons answer through the queue
  // (dialogAnswer: 1 OK or Save, 0 cancelled).
  ct_message_box__deps: ['$CT'],
  ct_message_box: function(id, text, caption, icon, owner) {
    var d = CT.newDialog(id, 'message', CT.str(caption));
    if (owner) d.dataset.owner = owner;
    d.setAttribute('role', 'alertdialog');
    var body = document.createElement('div');
    body.className = 'ct-message';
    body.id = d.id + '-text';
    var glyph = ['', '\u2139\ufe0f', '\u26a0\ufe0f', '\u26d4', '\u2753'][icon] || '';
    if (glyph) {
      var g = document.createElement('span');
      g.className = 'ct-message-icon';
      g.setAttribute('aria-hidden', 'true');
      g.textContent = glyph;
      d.append(g);
    }
    body.textContent = CT.str(text);
    d.setAttribute('aria-describedby', body.id);
    var row = document.createElement('div');
    row.className = 'ct-dialog-buttons';
    var ok = CT.dialogButton(d, 'OK', function() { CT.post(CT.dialogAnswer, id, 1); });
    ok.dataset.answer = 'ok';
    row.append(ok);
    d.append(body, row);
    d.showModal();
    ok.focus();
  },

  // types: "description\tpattern;pattern\n" per entry.
  ct_save_dialog__deps: ['$CT'],
  ct_save_dialog: function(id, title, name, types, owner, serial) {
    var caption = CT.str(title) || '\u0421\u043e\u0445\u0440\u0430\u043d\u0435\u043d\u0438\u0435';
    var d = CT.newDialog(id, 'save', caption);
    if (owner) d.dataset.owner = owner;
    d.dataset.serial = serial;
    var form = document.createElement('div');
    form.className = 'ct-save-fields';
    var nameLabel = document.createElement('label');
    nameLabel.textContent = '\u0418\u043c\u044f \u0444\u0430\u0439\u043b\u0430:';
    var field = document.createElement('input');
    field.type = 'text';
    field.id = d.id + '-name';
    field.name = 'name';
    field.value = CT.str(name);
    field.spellcheck = false;
    nameLabel.htmlFor = field.id;
    var typeLabel = document.createElement('label');
    typeLabel.textContent = '\u0422\u0438\u043f \u0444\u0430\u0439\u043b\u0430:';
    var select = document.createElement('select');
    select.id = d.id + '-type';
    select.name = 'type';
    typeLabel.htmlFor = select.id;
    var entries = CT.str(types).split('\n').filter(function(l) { return l.length > 0; });
    entries.forEach(function(line, i) {
      var parts = line.split('\t');
      var o = document.createElement('option');
      o.value = i;
      o.textContent = parts[0] + ' (' + parts[1].split(';').join(', ') + ')';
      o.dataset.patterns = parts[1];
      select.append(o);
    });
    if (entries.length === 0) { select.disabled = true; }
    var chosen = d.ctTypeIndex || 0;
    if (CT.lastType !== undefined && CT.lastType < entries.length) chosen = CT.lastType;
    select.selectedIndex = Math.min(chosen, Math.max(entries.length - 1, 0));
    // The type chosen last comes back next time, also from a showing that was cancelled.
    select.addEventListener('change', function() { CT.lastType = select.selectedIndex; });
    form.append(nameLabel, field, typeLabel, select);
    var row = document.createElement('div');
    row.className = 'ct-dialog-buttons';
    var save = CT.dialogButton(d, '\u0421\u043e\u0445\u0440\u0430\u043d\u0438\u0442\u044c', function() {
      var chosenName = field.value.replace(/^\s+|\s+$/g, '');
      if (!chosenName) { field.focus(); return; }
      CT.lastType = select.selectedIndex;
      d.ctValue = chosenName;
      // Where the browser lets the page pick the file itself, the user chooses it now.
      if (CT.usePicker()) {
        var patterns = select.selectedOptions.length ? select.selectedOptions[0].dataset.patterns : '';
        var accept = (patterns || '').split(';').map(function(p) { return p.replace(/^\*/, ''); })
          .filter(function(p) { return /^\.[^.*?]+$/.test(p); });
        var options = {suggestedName: chosenName};
        if (accept.length) {
          options.types = [{description: select.selectedOptions[0].textContent,
                            accept: {'application/octet-stream': accept}}];
        }
        window.showSaveFilePicker(options).then(function(fileHandle) {
          CT.pickerHandles[chosenName] = fileHandle;
          CT.post(CT.dialogAnswer, id, 1);
        }, function() { field.focus(); });
        return;
      }
      CT.post(CT.dialogAnswer, id, 1);
    });
    save.dataset.answer = 'save';
    var cancel = CT.dialogButton(d, '\u041e\u0442\u043c\u0435\u043d\u0430', function() {
      CT.post(CT.dialogAnswer, id, 0);
    });
    cancel.dataset.answer = 'cancel';
    field.addEventListener('keydown', function(e) {
      if (e.key === 'Enter') { e.preventDefault(); save.click(); }
    });
    row.append(save, cancel);
    d.append(form, row);
    d.showModal();
    field.focus();
    var dot = field.value.lastIndexOf('.');
    field.setSelectionRange(0, dot > 0 ? dot : field.value.length);
  },

  ct_dialog_value__deps: ['$CT', 'malloc'],
  ct_dialog_value: function(id) {
    var d = CT.dialogs[id];
    return CT.newString(d && d.ctValue ? d.ctValue : '');
  },

  ct_dialog_close__deps: ['$CT'],
  ct_dialog_close: function(id) {
    var d = CT.dialogs[id];
    if (!d) return;
    delete CT.dialogs[id];
    if (d.open) d.close();
    d.remove();
  },

  ct_dialog_raise__deps: ['$CT'],
  // The dialog that waits comes to the front: the page's own dialog, else the form
  // shown modally last.
  ct_dialog_raise: function() {
    var ids = Object.keys(CT.dialogs);
    if (ids.length > 0) {
      var d = CT.dialogs[ids[ids.length - 1]];
      var target = d.querySelector('input, button');
      if (target) target.focus();
      return;
    }
    var forms = document.querySelectorAll('.ct-modal-form');
    if (forms.length === 0) return;
    var form = forms[forms.length - 1];
    form.style.zIndex = ++CT.zTop;
    CT.activate(Number(form.dataset.handle));
    if (!form.contains(document.activeElement)) form.focus({preventScroll: true});
  },

  // The file the program wrote in /downloads goes to the user: into the file the
  // save picker gave, else as a download. Answers 0 when there is no such file.
  ct_offer_download__deps: ['$CT'],
  ct_offer_download: function(path, name) {
    var p = CT.str(path), n = CT.str(name), bytes;
    try { bytes = FS.readFile(p); } catch (e) { return 0; }
    try { FS.unlink(p); } catch (e) {}
    var blob = new Blob([bytes], {type: 'application/octet-stream'});
    var handle = CT.pickerHandles[n];
    delete CT.pickerHandles[n];
    if (handle) {
      handle.createWritable().then(function(w) {
        return w.write(blob).then(function() { return w.close(); });
      }).catch(function(e) { console.error('cycle-timer: writing the file failed', e); });
      return 1;
    }
    var url = URL.createObjectURL(blob);
    var a = document.createElement('a');
    a.href = url;
    a.download = n;
    a.style.display = 'none';
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
    if (Module.onDownload) Module.onDownload(n, bytes);
    return 1;
  },

  // ---- Timers: each interval posts a tick, at most one waiting at a time.
  ct_timer_start__deps: ['$CT'],
  ct_timer_start: function(id, interval, generation) {
    if (CT.timers[id]) clearInterval(CT.timers[id].interval);
    var timer = {waiting: false};
    timer.interval = setInterval(function() {
      if (timer.waiting) return;
      timer.waiting = true;
      CT.post(CT.tick, id, generation);
    }, Math.max(interval, 0));
    CT.timers[id] = timer;
  },
  ct_timer_ticked__deps: ['$CT'],
  ct_timer_ticked: function(id) {
    if (CT.timers[id]) CT.timers[id].waiting = false;
  },
  ct_timer_stop__deps: ['$CT'],
  ct_timer_stop: function(id) {
    if (!CT.timers[id]) return;
    clearInterval(CT.timers[id].interval);
    delete CT.timers[id];
  },

  // ---- Settings in the page's localStorage.
  ct_storage_get__deps: ['$CT', 'malloc'],
  ct_storage_get: function(key) {
    var v = null;
    try { v = window.localStorage.getItem(CT.str(key)); } catch (e) {}
    return v === null ? 0 : CT.newString(v);
  },
  ct_storage_set__deps: ['$CT'],
  ct_storage_set: function(key, value) {
    try { window.localStorage.setItem(CT.str(key), CT.str(value)); return 1; } catch (e) { return 0; }
  },
  ct_storage_has_prefix__deps: ['$CT'],
  ct_storage_has_prefix: function(prefix) {
    var p = CT.str(prefix);
    try {
      for (var i = 0; i < window.localStorage.length; ++i)
        if (window.localStorage.key(i).indexOf(p) === 0) return 1;
    } catch (e) {}
    return 0;
  },

  // ---- The screen: the page's viewport; the system colours: the browser's own.
  ct_screen_size__deps: ['$CT'],
  ct_screen_size: function(out) {
    HEAP32[out >> 2] = Math.round(window.innerWidth || 0);
    HEAP32[(out >> 2) + 1] = Math.round(window.innerHeight || 0);
  },
  ct_system_color__deps: ['$CT'],
  ct_system_color: function(index) {
    var names = {1: 'Background', 4: 'Menu', 5: 'Window', 6: 'WindowFrame', 7: 'MenuText',
      8: 'WindowText', 13: 'Highlight', 14: 'HighlightText', 15: 'ButtonFace', 16: 'ButtonShadow',
      17: 'GrayText', 18: 'ButtonText', 20: 'ButtonHighlight', 21: 'ThreeDDarkShadow',
      22: 'ThreeDLightShadow', 23: 'InfoText', 24: 'InfoBackground', 26: 'LinkText'};
    var name = names[index] || 'Window';
    if (!CT.colors) CT.colors = {};
    if (CT.colors[name] === undefined) {
      var probe = document.createElement('span');
      probe.style.color = name;
      probe.style.display = 'none';
      document.body.appendChild(probe);
      var m = /rgba?\((\d+),\s*(\d+),\s*(\d+)/.exec(getComputedStyle(probe).color);
      probe.remove();
      CT.colors[name] = m ? (+m[1]) | (+m[2] << 8) | (+m[3] << 16) : 0xFFFFFF;
    }
    return CT.colors[name];
  },

  // ---- The loop: ct_wait_event pauses the program (ASYNCIFY) until ct_wake.
  ct_wait_event__deps: ['$CT', '$Asyncify'],
  ct_wait_event: function() {
    return Asyncify.handleSleep(function(wakeUp) { CT.wake = wakeUp; });
  },
  ct_wake__deps: ['$CT'],
  ct_wake: function() {
    var wakeUp = CT.wake;
    if (!wakeUp) return;
    CT.wake = null;
    // Never from inside a call into the program: once the JavaScript that posted
    // has returned.
    Promise.resolve().then(function() { wakeUp(0); });
  },
});
