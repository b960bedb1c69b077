#!/usr/bin/python3
"""The reader in headless Chromium, each figure beside its baseline in the same run:

1. what a first visit sends, file by file, raw and as gzip -9 would send it;
2. navigation start to the first painted page (the splash, its pictures and the toolbar's
   shown, the frame after it drawn), beside a bare page that draws one line of text on a
   canvas and is marked the same way; the two loaded in turn, in random order, with the
   browser's cache off, so that every load fetches every file;
3. a page turn (the Hints page, paragraph 7, the page with the most text, and back to the
   opening paragraph) beside the same browser showing the same texts as HTML paragraphs in
   the same face, size and width, measured two ways:
   - to layout done: the reader from the click to its page drawn (the owner-drawn buttons
     too) and what changed in the page laid out; the HTML from setting it to its layout
     done. The reader's figure holds its drawing, the HTML's none of its painting;
   - to a painted frame, the same point for both: the input given at the start of a frame
     (in an animation frame callback), timed to the first task after that frame, so that
     the frame's style, layout and paint on the page's thread (the canvas's raster with
     it) are inside both figures.
   Neither counts the raster work the browser does afterwards on its own threads.

    web_bench.py --site build-web/site [--repetitions N]
"""
import argparse
import gzip
import http.server
import os
import random
import shutil
import statistics
import tempfile
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

HERE = os.path.dirname(os.path.abspath(__file__))
TURNS = 20  # page turns each way in one timed batch
FRAME_TURNS = 10  # the same, a frame each, timed to the painted frame


class Site:
    """The site and the bare page, on the loopback address; every file sent is counted."""

    def __init__(self, site):
        self.sent = []
        sent = self.sent

        class Counting(http.server.SimpleHTTPRequestHandler):
            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=site, **kwargs)

            def translate_path(self, path):
                if path.startswith('/bench/'):
                    return os.path.join(HERE, os.path.basename(path))
                return super().translate_path(path)

            def do_GET(self):
                path = self.translate_path(self.path.split('?')[0])
                if os.path.isdir(path):
                    path = os.path.join(path, 'index.html')
                if os.path.isfile(path):
                    sent.append(path)
                super().do_GET()

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Counting)
        self.url = f'http://127.0.0.1:{self.server.server_address[1]}/'
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self):
        self.server.shutdown()


def Browser():
    profile = tempfile.mkdtemp(prefix='qf-bench-')
    options = webdriver.ChromeOptions()
    options.binary_location = '/usr/bin/chromium'
    for argument in ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
                     '--disable-background-networking', '--disable-component-update', '--disable-sync',
                     '--window-size=1000,1000', f'--user-data-dir={profile}']:
        options.add_argument(argument)
    driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
    driver.execute_cdp_cmd('Network.enable', {})
    driver.execute_cdp_cmd('Network.setCacheDisabled', {'cacheDisabled': True})
    return driver, profile


def FirstPage(driver, url):
    """Milliseconds from navigation start to the page's first-page mark."""
    driver.get('about:blank')
    driver.get(url)
    WebDriverWait(driver, 30).until(lambda d: d.execute_script('return document.body.dataset.firstPage'))
    return driver.execute_script("return performance.getEntriesByName('quillfold-first-page')[0].startTime")


def Sizes(paths):
    rows = []
    for path in sorted(set(paths), key=lambda p: (os.path.splitext(p)[1], p)):
        with open(path, 'rb') as file:
            data = file.read()
        rows.append((path, len(data), len(gzip.compress(data, 9))))
    return rows


TURN_SCRIPT = """
const done = arguments[arguments.length - 1];
const hints = document.querySelector('.qf-menu [data-command="506"]');
const back = document.querySelector('.qf-tool[aria-label=Return]');
const text = () => document.querySelector('.qf-page-text').textContent;
(async () => {
  const turns = arguments[0];
  let toHints = 0, toStory = 0;
  for (let k = 0; k < turns; ++k) {
    let start = performance.now();
    hints.click();
    await null;  // the owner-drawn buttons are drawn in the microtask after the click
    document.body.offsetHeight;  // and what changed in the page is laid out, as below
    toHints += performance.now() - start;
    start = performance.now();
    back.click();
    await null;
    document.body.offsetHeight;
    toStory += performance.now() - start;
  }
  done([toHints / turns, toStory / turns]);
})();
"""

# The same paragraph as the browser lays it out as HTML, in a box of the page's width and face.
HTML_BOX = """
const done = arguments[arguments.length - 1];
const [hintsText, storyText, width, turns] = arguments;
const html = (text) => text.split('\\n').map((line) => {
  const p = document.createElement('p'); p.textContent = line; return p.outerHTML; }).join('');
const box = document.createElement('div');
box.style.cssText = `position:absolute;left:0;top:0;width:${width}px;font:300 21px "Quillfold Open Sans";` +
                    'background:#fff;z-index:-1';
document.body.append(box);
const a = html(hintsText), b = html(storyText);
"""

HTML_SCRIPT = HTML_BOX + """
let toHints = 0, toStory = 0;
for (let k = 0; k < turns; ++k) {
  let start = performance.now();
  box.innerHTML = a;
  box.offsetHeight;
  toHints += performance.now() - start;
  start = performance.now();
  box.innerHTML = b;
  box.offsetHeight;
  toStory += performance.now() - start;
}
box.remove();
done([toHints / turns, toStory / turns]);
"""


# The input is given in a frame's animation callback; the frame's style, layout and paint
# follow in the same task, and a message posted then arrives once they are done.
FRAME_HELPERS = """
const frame = () => new Promise((resolve) => requestAnimationFrame(resolve));
const painted = () => new Promise((resolve) => {
  const channel = new MessageChannel();
  channel.port1.onmessage = resolve;
  channel.port2.postMessage(0);
});
"""

FRAME_TURN_SCRIPT = FRAME_HELPERS + """
const done = arguments[arguments.length - 1];
const hints = document.querySelector('.qf-menu [data-command="506"]');
const back = document.querySelector('.qf-tool[aria-label=Return]');
(async () => {
  const turns = arguments[0];
  let toHints = 0, toStory = 0;
  for (let k = 0; k < turns; ++k) {
    await frame();
    let start = performance.now();
    hints.click();
    await painted();
    toHints += performance.now() - start;
    await frame();
    start = performance.now();
    back.click();
    await painted();
    toStory += performance.now() - start;
  }
  done([toHints / turns, toStory / turns]);
})();
"""

FRAME_HTML_SCRIPT = FRAME_HELPERS + HTML_BOX + """
(async () => {
  let toHints = 0, toStory = 0;
  for (let k = 0; k < turns; ++k) {
    await frame();
    let start = performance.now();
    box.innerHTML = a;
    await painted();
    toHints += performance.now() - start;
    await frame();
    start = performance.now();
    box.innerHTML = b;
    await painted();
    toStory += performance.now() - start;
  }
  box.remove();
  done([toHints / turns, toStory / turns]);
})();
"""


def Turns(driver, url, repetitions):
    driver.get(url + '?seed=1')
    WebDriverWait(driver, 30).until(lambda d: d.execute_script('return document.body.dataset.firstPage'))
    WebDriverWait(driver, 30).until(lambda d: d.execute_script(
        "return !document.querySelector('.qf-tool[aria-label=Next]').disabled"))
    driver.execute_script("document.querySelector('.qf-tool[aria-label=Next]').click()")
    story = driver.execute_script("return document.querySelector('.qf-page-text').textContent")
    driver.execute_script("document.querySelector('.qf-menu [data-command=\"506\"]').click()")
    hints = driver.execute_script("return document.querySelector('.qf-page-text').textContent")
    driver.execute_script("document.querySelector('.qf-tool[aria-label=Return]').click()")
    # The text's width on the page: the client area less the page's margins either side.
    width = driver.execute_script("return document.querySelector('.qf-page').clientWidth") - 2 * 24
    driver.set_script_timeout(120)
    results = {'reader': [], 'html': [], 'reader frame': [], 'html frame': []}
    for _ in range(repetitions):
        batches = [('reader', TURN_SCRIPT, [TURNS]), ('html', HTML_SCRIPT, [hints, story, width, TURNS]),
                   ('reader frame', FRAME_TURN_SCRIPT, [FRAME_TURNS]),
                   ('html frame', FRAME_HTML_SCRIPT, [hints, story, width, FRAME_TURNS])]
        random.shuffle(batches)
        for name, script, args in batches:
            results[name].append(driver.execute_async_script(script, *args))
    return results, len(hints), len(story)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--site', required=True)
    parser.add_argument('--repetitions', type=int, default=15)
    args = parser.parse_args()
    site = Site(os.path.abspath(args.site))
    driver, profile = Browser()
    try:
        # 1. What a first visit sends.
        FirstPage(driver, site.url + '?seed=1')
        first_visit = Sizes(site.sent)
        driver.execute_script('localStorage.clear()')
        # 2. The first page, beside the bare page.
        times = {'reader': [], 'bare': []}
        runs = [('reader', site.url + '?seed=1'), ('bare', site.url + 'bench/bare.html')] * args.repetitions
        random.shuffle(runs)
        for name, url in runs:
            times[name].append(FirstPage(driver, url))
            if name == 'reader':
                driver.execute_script('localStorage.clear()')
        # 3. Page turns, beside the browser's own layout.
        turns, hints_length, story_length = Turns(driver, site.url, args.repetitions)
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)
        site.close()

    root = os.path.abspath(args.site)
    print('\n1. Sent on a first visit, up to the first page (a compressing server sends the gzip column)\n')
    print('| file | raw bytes | gzip -9 bytes |')
    print('|---|---:|---:|')
    for path, raw, packed in first_visit:
        print(f'| {os.path.relpath(path, root)} | {raw:,} | {packed:,} |')
    total_raw = sum(row[1] for row in first_visit)
    total_packed = sum(row[2] for row in first_visit)
    print(f'| **all** ({len(first_visit)} files) | **{total_raw:,}** | **{total_packed:,}** |')
    fetched = {row[0] for row in first_visit}
    for density, pattern in (('1x', lambda n: '@2x' not in n and '_' not in n), ('2x', lambda n: '@2x' in n)):
        rest = [os.path.join(root, 'bitmaps', n) for n in os.listdir(os.path.join(root, 'bitmaps')) if pattern(n)]
        rest = [p for p in rest if p not in fetched]
        sizes = Sizes(rest)
        print(f'| the rest of the pictures a whole reading may fetch, at {density} ({len(sizes)} files) | '
              f'{sum(r[1] for r in sizes):,} | {sum(r[2] for r in sizes):,} |')

    med = statistics.median
    reader_ms, bare_ms = med(times['reader']), med(times['bare'])
    print(f'\n2. Navigation start to the first painted page, median of {args.repetitions} loads each, cache off\n')
    print(f'reader {reader_ms:.1f} ms (range {min(times["reader"]):.1f} to {max(times["reader"]):.1f}); '
          f'bare page {bare_ms:.1f} ms (range {min(times["bare"]):.1f} to {max(times["bare"]):.1f}); '
          f'ratio {reader_ms / bare_ms:.2f}x (goal <= 2x)')

    print(f'\n3. A page turn, median of {args.repetitions} batches of {TURNS} turns each way to layout done '
          f'and of {FRAME_TURNS} to a painted frame\n')
    for index, (name, length) in enumerate((('to the Hints page (paragraph 7)', hints_length),
                                            ('back to the opening paragraph (2)', story_length))):
        for point, suffix in (('to layout done', ''), ('to a painted frame', ' frame')):
            ours = med(r[index] for r in turns['reader' + suffix])
            theirs = med(h[index] for h in turns['html' + suffix])
            print(f'{name}, {length:,} characters, {point}: reader {ours * 1000:.0f} us, the browser\'s HTML '
                  f'{theirs * 1000:.0f} us, ratio {ours / theirs:.2f}x (goal <= 1x)')


if __name__ == '__main__':
    main()
