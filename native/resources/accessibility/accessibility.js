// The accessibility page: shows the page data (the accessibility state, the pages and the
// native windows) and, on request, a window's tree. Messages go to the host through the
// bridge the engine gives internal pages; served over plain HTTP (for a test), they are
// posted to "message" and the reply lists the script calls to make.
'use strict';

const PAGE_DATA_PATH = 'a11y-summary.json';
const STATE_KEYS = ['native', 'doc', 'text', 'readerDetect', 'tags', 'unsupported', 'img',
  'internal'];
const MODE_FLAGS = {native: 1, doc: 2, text: 4, readerDetect: 8, tags: 16, img: 128};

function sendMessage(name, args) {
  if (window.hostPageBridge && typeof window.hostPageBridge.send === 'function') {
    window.hostPageBridge.send(name, args);
    return Promise.resolve();
  }
  return fetch('message', {method: 'POST', body: JSON.stringify({name, args})})
      .then((response) => response.json())
      .then((calls) => {
        for (const call of calls) {
          const target = window[call.function];
          if (typeof target === 'function') target(call.argument);
        }
      });
}

function element(tag, text) {
  const node = document.createElement(tag);
  if (text !== undefined) node.textContent = text;
  return node;
}

function showState(data) {
  const body = document.querySelector('#state-table tbody');
  body.replaceChildren();
  for (const key of STATE_KEYS) {
    const row = element('tr');
    row.append(element('td', key), element('td', String(data[key])));
    if (key in MODE_FLAGS && data[key] !== 'disabled') {
      const button = element('button', data[key] === 'on' ? 'Turn off' : 'Turn on');
      button.addEventListener('click', () => {
        sendMessage('setGlobalMode', [MODE_FLAGS[key], data[key] !== 'on']).then(load);
      });
      const cell = element('td');
      cell.append(button);
      row.append(cell);
    }
    body.append(row);
  }
}

function showPages(pages) {
  const list = document.getElementById('pages');
  list.replaceChildren();
  for (const page of pages) {
    const item = element('li', `${page.name || '(untitled)'} ${page.url}`);
    const button = element('button', 'Page tree');
    button.addEventListener('click', () => {
      sendMessage('requestPageContentTree', [{processId: page.processId, viewId: page.viewIdent}]);
    });
    item.append(button);
    list.append(item);
  }
  if (pages.length === 0) list.append(element('li', 'No pages.'));
}

function requestTree(windowNumber, requestType) {
  document.getElementById('tree-status').textContent = `Asking for window ${windowNumber}...`;
  return sendMessage('getNativeWindowTree', [{
    windowNum: windowNumber,
    requestType,
    allowPatterns: document.getElementById('allow').value,
    allowNonEmptyMatch: document.getElementById('allow-non-empty').value,
    denyPatterns: document.getElementById('deny').value,
  }]);
}

function showWindows(windows) {
  const list = document.getElementById('windows');
  list.replaceChildren();
  for (const record of windows) {
    const item = element('li', `${record.windowNum}: ${record.name || '(untitled)'}`);
    item.id = `window-${record.windowNum}`;
    const show = element('button', 'Show tree');
    show.addEventListener('click', () => requestTree(record.windowNum, 'refreshWindowTree'));
    const copy = element('button', 'Copy tree');
    copy.addEventListener('click', () => requestTree(record.windowNum, 'copyText'));
    item.append(show, copy);
    list.append(item);
  }
  if (windows.length === 0) list.append(element('li', 'No windows.'));
}

function showTree(reply) {
  const status = document.getElementById('tree-status');
  const tree = document.getElementById('tree');
  if (reply.error) {
    status.textContent = `Window ${reply.windowNum}: ${reply.error}`;
    status.className = 'error';
    tree.textContent = '';
    return false;
  }
  status.textContent = `Window ${reply.windowNum}: ${reply.name || '(untitled)'}`;
  status.className = '';
  tree.textContent = reply.tree;
  return true;
}

// Reply functions, named after the request types.
window.showTreeReply_refreshWindowTree = showTree;
window.showTreeReply_copyText = (reply) => {
  if (showTree(reply) && navigator.clipboard) navigator.clipboard.writeText(reply.tree);
};
window.showPageTree = (reply) => {
  document.getElementById('tree-status').textContent =
      reply.error ? reply.error : `Page ${reply.processId}:${reply.viewId}`;
  document.getElementById('tree').textContent = reply.tree || '';
};

function load() {
  return fetch(PAGE_DATA_PATH)
      .then((response) => response.json())
      .then((data) => {
        showState(data);
        showPages(data.pages);
        showWindows(data.desktops);
        // "#window=<n>" asks for that window's tree at once.
        const match = /^#window=(-?\d+)$/.exec(location.hash);
        if (match) return requestTree(Number(match[1]), 'refreshWindowTree');
        return undefined;
      });
}

document.getElementById('logging').addEventListener('change', (event) => {
  sendMessage('switchAccessibilityLogging', [event.target.checked]);
});
load();
