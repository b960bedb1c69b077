#!/usr/bin/python3
"""The reader in a real browser: the site the browser's build wrote (shell/web), served on
the loopback address and driven in headless Chromium through chromium-driver. The headless
driver is the oracle for what each page says: a test plays the same steps in both and
compares the page's text as a screen reader gets it with the texts of the driver's display
items, joined by the same rule (display/page_text.h).

    web_test.py --site DIR --drive DRIVE [--bookc BOOKC --book-source DIR] GROUP...

Each group is a class below and shares one browser. QF_WEB_SCREENSHOTS=DIR keeps the
screenshots the Pictures group takes.
"""
import argparse
import base64
import http.server
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import unittest

from selenium import webdriver
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

ARGS = None
WAIT = 20  # seconds a condition may take before the test fails; the splash takes four
STATE_FILE = 'QFG1Glimmerdeep.dat'
BLOCK = 5120

# Steps from the splash through the cabinet to the first guess page of the first chamber,
# in the driver's words (seeded, so chance draws the same in both).
OPENING = ['tick', 'tick', 'toolbar Next']
TO_CABINET = OPENING + ['click Continue'] * 4
TO_GUESS = TO_CABINET + [
    'press 0', 'click Continue', 'press 6', 'click Continue', 'press 4', 'click Continue', 'press 2',
    'click Continue', 'click Continue', "click Hear the Demon's rules", 'click Continue', 'click begin']


# ---- The oracle ---------------------------------------------------------------------------

def Unquoted(text):
    inner = text[text.index('"') + 1:text.rindex('"')]
    return re.sub(r'\\(.)', r'\1', inner)


class Page:
    """One page as the driver printed it."""

    def __init__(self, header):
        self.header = header
        self.items = []
        self.messages = []
        self.said = []  # the page's text as a screen reader gets it, a line each

    @property
    def text(self):
        return '\n'.join(self.said)

    @property
    def paragraph(self):
        return int(self.header.split()[1])

    @property
    def toolbar(self):
        """{'Return': True, ...}: the switchable buttons' states."""
        names = {'Rtrn': 'Return', 'Prev': 'Previous', 'Next': 'Next'}
        found = re.findall(r'(Rtrn|Prev|Next):(on|off)', self.header)
        return {names[name]: state == 'on' for name, state in found}


def Drive(commands, folder, book=None):
    """Runs the driver in `folder` and returns the pages it printed."""
    command = [ARGS.drive] + ([book] if book else [])
    # Each page with what it says to a screen reader, which the page in the browser must say.
    commands = [said for c in commands for said in ([c, 'said'] if c == 'page' else [c])]
    run = subprocess.run(command, input='\n'.join(commands) + '\n', cwd=folder, capture_output=True,
                         encoding='latin-1', check=True, timeout=60)
    pages = []
    for line in run.stdout.splitlines():
        if line.startswith('paragraph ') and ' mode ' in line:
            pages.append(Page(line))
        elif line.startswith('message '):
            pages[-1].messages.append(Unquoted(line))
        elif line.startswith('said '):
            pages[-1].said.append(Unquoted(line))
        elif line.startswith('error:'):
            raise AssertionError(f'the driver refused a step: {line}')
        elif pages:
            pages[-1].items.append(line)
    return pages


def DrivePages(steps, seed=1, folder=None, book=None):
    """The page after each step, as the driver shows it from a first start."""
    folder = folder or tempfile.mkdtemp(prefix='qf-drive-')
    commands = [f'seed {seed}', 'page']
    for step in steps:
        commands += [step, 'page']
    return Drive(commands, folder, book)


# ---- The site and the browser ---------------------------------------------------------

class Site:
    """The site on 127.0.0.1, on a port of its own; /fixtures/ is a folder of the test's."""

    def __init__(self):
        self.fixtures = tempfile.mkdtemp(prefix='qf-fixtures-')
        site, fixtures = ARGS.site, self.fixtures
        # A page of the site's own that is not the reader, for looking at its storage.
        with open(os.path.join(fixtures, 'blank.html'), 'w') as file:
            file.write('<!doctype html><title>blank</title><link rel=icon href="data:,">')
        self.blank = 'fixtures/blank.html'
        # Cleared, the program is not sent until it is set again: a page held while loading.
        self.program_sent = threading.Event()
        self.program_sent.set()
        gate = self.program_sent

        class Quiet(http.server.SimpleHTTPRequestHandler):
            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=site, **kwargs)

            def translate_path(self, path):
                if path.startswith('/fixtures/'):
                    return os.path.join(fixtures, os.path.basename(path.split('?')[0]))
                return super().translate_path(path)

            def do_GET(self):
                if self.path.startswith('/glimmerdeep.wasm'):
                    gate.wait(WAIT)
                super().do_GET()

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Quiet)
        self.url = f'http://127.0.0.1:{self.server.server_address[1]}/'
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()
        shutil.rmtree(self.fixtures, ignore_errors=True)


class Browser:
    """One headless Chromium with a profile of its own, so its storage starts empty."""

    def __init__(self, site, scale=1):
        self.site = site
        self.profile = tempfile.mkdtemp(prefix='qf-chromium-')
        self.downloads = tempfile.mkdtemp(prefix='qf-downloads-')
        options = webdriver.ChromeOptions()
        options.binary_location = ARGS.chromium
        for argument in ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
                         '--disable-background-networking', '--disable-component-update', '--disable-sync',
                         '--window-size=1000,1000', f'--force-device-scale-factor={scale}',
                         f'--user-data-dir={self.profile}']:
            options.add_argument(argument)
        options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
        self.driver = webdriver.Chrome(service=Service(ARGS.chromedriver), options=options)
        self.driver.execute_cdp_cmd('Browser.setDownloadBehavior',
                                    {'behavior': 'allow', 'downloadPath': self.downloads})

    def close(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)
        shutil.rmtree(self.downloads, ignore_errors=True)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def wait(self, condition, what):
        try:
            return WebDriverWait(self.driver, WAIT).until(lambda _: condition())
        except TimeoutException:
            raise AssertionError(f'waited in vain for {what}') from None

    def open(self, query='?seed=1'):
        self.driver.get(self.site.url + query)
        self.wait(lambda: self.state() not in ('loading', None), 'the page to load')

    def state(self):
        return self.js('return document.body && document.body.dataset.state')

    def reading(self):
        self.wait(lambda: self.state() == 'reading', 'the book to be read in this tab')

    def text(self):
        return self.js("const t = document.querySelector('.qf-page-text'); return t ? t.textContent : null")

    def wait_text(self, expected, what='the page'):
        try:
            WebDriverWait(self.driver, WAIT).until(lambda _: self.text() == expected)
        except TimeoutException:
            self.fail_text(expected, what)

    def fail_text(self, expected, what):
        shown = self.text()
        raise AssertionError(f'{what}: the page says\n{shown!r}\nand the driver\n{expected!r}')

    def toolbar(self):
        """{'Return': True, ...}: whether each button is enabled; each must show the one
        bitmap of its state, and only that."""
        buttons = self.js("""const on = {};
            for (const b of document.querySelectorAll('.qf-tool'))
              on[b.getAttribute('aria-label')] = [!b.disabled, [...b.querySelectorAll('img')]
                .filter(i => getComputedStyle(i).display !== 'none' && getComputedStyle(i).visibility !== 'hidden')
                .map(i => i.getAttribute('src'))];
            return on;""")
        bitmaps = {'Return': (1109, 1113), 'Previous': (1110, 1114), 'Next': (1111, 1115)}
        for name, (on, shown) in buttons.items():
            if name in bitmaps:
                expected = f'bitmaps/{bitmaps[name][0 if on else 1]}.png'
                if shown != [expected]:
                    raise AssertionError(f'the {name} button shows {shown}, not {expected}')
        return {name: on for name, (on, _) in buttons.items()}

    def control(self, caption=None, row=None):
        """A page control by its caption (its name) or by its row."""
        if row is not None:
            return self.driver.find_element(By.CSS_SELECTOR, f'.qf-controls [data-control="{5000 + row}"]')
        for element in self.driver.find_elements(By.CSS_SELECTOR, '.qf-controls > *'):
            if element.get_attribute('aria-label') == caption or element.text == caption:
                return element
        raise AssertionError(f'no control {caption!r} on the page')

    def click(self, control):
        """Scrolls the page with its keys until the control is in view, then clicks it."""
        # The page hides a control that would reach below the toolbar.
        where = "if (arguments[0].hidden) return 1;" \
                "const p = document.querySelector('.qf-page').getBoundingClientRect(), r = arguments[0].getBoundingClientRect();" \
                "return r.top < p.top ? -1 : r.bottom > p.bottom ? 1 : 0;"
        for _ in range(30):
            side = self.js(where, control)
            if side == 0:
                break
            if self.at_end(side):
                break
            before = self.scrolled()
            self.js("document.activeElement && document.activeElement.blur()")
            self.driver.find_element(By.TAG_NAME, 'body').send_keys(Keys.PAGE_DOWN if side > 0 else Keys.PAGE_UP)
            self.wait(lambda: self.scrolled() != before, 'the page to scroll')
        control.click()

    def scrolled(self):
        """The scroll bar's position and its last position."""
        return self.js("""const s = document.querySelector('.qf-scroll');
            return [Number(s.getAttribute('aria-valuenow')), Number(s.getAttribute('aria-valuemax'))];""")

    def at_end(self, side):
        position, last = self.scrolled()
        return position == (last if side > 0 else 0)

    def tool(self, name):
        return self.driver.find_element(By.CSS_SELECTOR, f'.qf-tool[aria-label="{name}"]')

    def dialog(self):
        """The open box's words and buttons, or None."""
        return self.js("""const d = document.querySelector('dialog[open]');
            return d && {text: d.querySelector('p').textContent,
                         buttons: [...d.querySelectorAll('button')].map(b => b.textContent)};""")

    def wait_dialog(self):
        return self.wait(self.dialog, 'a box to open')

    def answer(self, label):
        self.wait_dialog()
        for button in self.driver.find_elements(By.CSS_SELECTOR, 'dialog[open] button'):
            if button.text == label:
                button.click()
                self.wait(lambda: not self.dialog() or self.dialog()['buttons'] != [], 'the box to close')
                return
        raise AssertionError(f'no button {label!r} in the box')

    def menu(self, name):
        self.driver.find_element(By.CSS_SELECTOR, '.qf-menu-title').click()
        for item in self.driver.find_elements(By.CSS_SELECTOR, '.qf-menu [role=menuitem]'):
            if item.text.rstrip(' .') == name:
                item.click()
                return
        raise AssertionError(f'no menu item {name!r}')

    def keys(self, *keys):
        target = self.driver.switch_to.active_element
        target.send_keys(*keys)

    def stored(self, key=STATE_FILE):
        value = self.js('return localStorage.getItem(arguments[0])', key)
        return None if value is None else base64.b64decode(value)

    def save_now(self):
        """What the browser does as a tab is closed: the page's pagehide."""
        self.js("window.dispatchEvent(new PageTransitionEvent('pagehide'))")

    def step(self, step):
        """One of the driver's steps, done as a reader does it in the page."""
        verb, _, rest = step.partition(' ')
        if verb == 'tick':
            return  # the splash timer runs by itself
        if verb == 'toolbar':
            names = {'?': 'Help', 'Rstrt': 'Restart', 'Info': 'Information', 'Rtrn': 'Return', 'Prev': 'Previous',
                     'Next': 'Next'}
            self.tool(names[rest]).click()
        elif verb == 'click':
            self.click(self.control(caption=rest))
        elif verb == 'press':
            self.click(self.control(row=int(rest)))
        elif verb == 'menu':
            self.menu(rest)
        elif verb == 'type':
            row, _, text = rest.partition(' ')
            box = self.driver.find_element(By.CSS_SELECTOR, f'.qf-controls [data-control="{4000 + int(row)}"]')
            box.clear()
            box.send_keys(text, Keys.ENTER)
        else:
            raise AssertionError(f'no way to do {step!r} in the page')

    def play(self, steps, pages, check_toolbar=True):
        """Each step in the page, the page then compared with the driver's after it."""
        self.wait_text(pages[0].text, 'the first page')
        for step, page in zip(steps, pages[1:]):
            self.step(step)
            self.wait_text(page.text, f'after {step!r} (paragraph {page.paragraph})')
            if check_toolbar:
                shown = self.toolbar()
                for name, on in page.toolbar.items():
                    self.assertEqual_(shown[name], on, f'the {name} button after {step!r}')

    @staticmethod
    def assertEqual_(a, b, what):
        if a != b:
            raise AssertionError(f'{what}: {a!r} in the page, {b!r} in the driver')

    def console_errors(self):
        return [entry['message'] for entry in self.driver.get_log('browser') if entry['level'] == 'SEVERE']

    def downloaded(self, name):
        path = os.path.join(self.downloads, name)
        self.wait(lambda: os.path.exists(path) and not os.path.exists(path + '.crdownload'), f'{name} to download')
        with open(path, 'rb') as file:
            return file.read()

    def screenshot(self, name):
        folder = os.environ.get('QF_WEB_SCREENSHOTS')
        if folder:
            os.makedirs(folder, exist_ok=True)
            self.driver.save_screenshot(os.path.join(folder, name))


class BrowserTest(unittest.TestCase):
    """One site and one browser for the whole group."""
    scale = 1

    @classmethod
    def setUpClass(cls):
        cls.site = Site()
        cls.browser = Browser(cls.site, cls.scale)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.site.close()

    def setUp(self):
        self.b = self.browser
        self.b.driver.get('about:blank')
        # A second download of a name would land beside the first under another name.
        for name in os.listdir(self.b.downloads):
            os.remove(os.path.join(self.b.downloads, name))

    def tearDown(self):
        errors = self.b.console_errors() if self.b.driver.current_url.startswith('http') else []
        # Leaves the storage empty for the next test of the group.
        if self.b.driver.current_url.startswith(self.site.url):
            self.b.js('localStorage.clear(); sessionStorage.clear()')
        self.assertEqual(errors, [], 'the page reported errors')

    def fresh(self, query='?seed=1'):
        """The site opened on a browser whose storage holds no reading."""
        self.b.driver.get(self.site.url + self.site.blank)
        self.b.js('localStorage.clear(); sessionStorage.clear()')
        self.b.open(query)
        self.b.reading()


# ---- The groups ---------------------------------------------------------------------------

class Opening(BrowserTest):
    def test_splash_then_first_page(self):
        pages = DrivePages(OPENING)
        self.fresh()
        b = self.b
        self.assertEqual(b.js('return document.title'), 'Glimmerdeep')
        # The presents splash, the title splash and the About page follow one another.
        b.play(OPENING[:2], pages[:3])
        b.wait(lambda: b.js('return document.body.dataset.firstPage') == 'painted', 'the first page painted')
        # The page's canvas shows more than white, and the toolbar its pictures.
        inked = b.js("""const c = document.querySelector('.qf-canvas');
            const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            let dark = 0; for (let i = 0; i < d.length; i += 4) if (d[i] < 128) ++dark; return dark;""")
        self.assertGreater(inked, 500)
        self.assertTrue(b.js("return [...document.querySelectorAll('.qf-tool img')].every(i => i.complete && i.naturalWidth > 0)"))
        b.play(OPENING[2:], pages[2:])
        self.assertEqual(pages[-1].paragraph, 2)

    def test_window_follows_the_browser_height(self):
        self.fresh()
        inner, width, height = self.b.js("""const w = document.querySelector('.qf-window').getBoundingClientRect();
            return [innerHeight, Math.round(w.width), Math.round(w.height)];""")
        expected_height = max(320, inner * 92 // 100)
        self.assertEqual((width, height), (expected_height * 75 // 100, expected_height))


class Turning(BrowserTest):
    def test_toolbar_and_page_buttons_turn_the_page(self):
        steps = OPENING + ['click Continue', 'toolbar Info', 'toolbar Rtrn', 'toolbar ?', 'toolbar Rtrn']
        pages = DrivePages(steps)
        self.fresh()
        self.b.play(steps, pages)

    def test_a_disabled_toolbar_button_does_nothing(self):
        pages = DrivePages(OPENING)
        self.fresh()
        self.b.play(OPENING, pages)
        self.assertFalse(self.b.toolbar()['Previous'])
        self.b.js("document.querySelector('.qf-tool[aria-label=Previous]').click()")
        self.assertEqual(self.b.text(), pages[-1].text)

    def test_start_again_is_asked_in_the_page(self):
        steps = TO_CABINET + ['press 0']
        pages = DrivePages(steps)
        self.fresh()
        b = self.b
        b.play(steps, pages)
        again = DrivePages(steps + ['answer NO', 'menu Start at the Beginning', 'answer YES',
                                    'menu Start at the Beginning'])
        for answer, page in (('No', again[-3]), ('Yes', again[-1])):
            b.menu('Start at the Beginning')
            box = b.wait_dialog()
            self.assertEqual((box['text'], box['buttons']), ('Do you really want to start again?', ['Yes', 'No']))
            b.answer(answer)
            b.wait_text(page.text, f'after {answer}')


class Oracle(BrowserTest):
    def test_pages_through_the_cabinet_to_the_first_guesses(self):
        steps = TO_GUESS + ['press 0', 'press 1', 'press 2', 'press 0', 'press 3', 'menu Information',
                            'toolbar Rtrn', 'menu Restart', 'toolbar Rtrn', 'menu Hints', 'menu Objective',
                            'menu Credits', 'toolbar Rtrn']
        pages = DrivePages(steps, seed=7)
        self.fresh('?seed=7')
        self.b.play(steps, pages)

    def test_help_buttons_that_share_a_caption_say_what_they_belong_to(self):
        pages = DrivePages(TO_CABINET)
        self.fresh()
        self.b.play(TO_CABINET, pages)
        described = self.b.js("""return [...document.querySelectorAll('.qf-controls [aria-label=help]')]
            .map(b => b.getAttribute('aria-description'));""")
        self.assertEqual(len(described), 4)
        self.assertEqual(len(set(described)), 4, described)
        self.assertTrue(all(described), described)
        names = self.b.js("""return [...document.querySelectorAll('.qf-controls > *')]
            .map(c => c.getAttribute('aria-label') || c.textContent);""")
        self.assertTrue(all(names), names)


class Storage(BrowserTest):
    def test_a_reload_resumes_on_the_same_page_with_the_same_values(self):
        steps = TO_CABINET + ['press 0', 'click Continue', 'press 6']
        pages = DrivePages(steps)
        self.fresh()
        b = self.b
        b.play(steps, pages)
        b.save_now()
        saved = b.stored()
        self.assertEqual(len(saved), BLOCK)
        b.driver.refresh()
        b.reading()
        # No splash: the page the reading stood on, as the driver shows it from that block.
        folder = tempfile.mkdtemp(prefix='qf-drive-')
        with open(os.path.join(folder, STATE_FILE), 'wb') as file:
            file.write(saved)
        resumed = Drive(['page'], folder)[0]
        self.assertEqual(resumed.paragraph, pages[-1].paragraph)
        b.wait_text(resumed.text, 'after the reload')
        b.save_now()
        self.assertEqual(b.stored(), saved, 'the values the reload read differ from those saved')

    def test_hiding_the_tab_saves_the_reading(self):
        pages = DrivePages(OPENING + ['click Continue'])
        self.fresh()
        b = self.b
        b.play(OPENING + ['click Continue'], pages)
        reader = b.driver.current_window_handle
        b.driver.switch_to.new_window('tab')
        b.driver.get(self.site.url + self.site.blank)  # the same site, another page: the reader's tab is hidden
        b.wait(lambda: b.stored() is not None and len(b.stored()) == BLOCK and
               int.from_bytes(b.stored()[:2], 'little') == pages[-1].paragraph, 'the hidden tab to save')
        b.driver.close()
        b.driver.switch_to.window(reader)


    def sound_box(self):
        return self.b.driver.find_element(By.CSS_SELECTOR, '.qf-controls .qf-check input')

    def test_the_sound_check_box_keeps_its_setting(self):
        steps = OPENING + ['menu Sounds']
        pages = DrivePages(steps)
        self.fresh()
        b = self.b
        b.play(steps, pages)
        for on in (False, True):
            with self.subTest(on=on):
                self.assertEqual(self.sound_box().is_selected(), not on)
                self.sound_box().click()
                b.step('click Ok')
                b.wait_text(pages[-2].text, 'back on the story page')
                b.save_now()
                self.assertEqual(b.stored()[2], int(on), 'the setting stored')
                b.step('menu Sounds')
                b.wait(lambda: self.sound_box().is_selected() == on, 'the check box to show the setting')
        # The driver keeps the same byte for the same setting.
        folder = tempfile.mkdtemp(prefix='qf-drive-')
        DrivePages(steps + ['check off', 'click Ok', 'quit'], folder=folder)
        with open(os.path.join(folder, STATE_FILE), 'rb') as file:
            self.assertEqual(file.read()[2], 0)

    def test_exit_saves_the_reading_and_closes_the_window(self):
        steps = OPENING + ['click Continue']
        pages = DrivePages(steps)
        self.fresh()
        b = self.b
        b.play(steps, pages)
        b.menu('Exit')
        b.wait(lambda: b.state() == 'closed', 'the window to close')
        self.assertEqual(b.js("return document.querySelector('.qf-window')"), None)
        self.assertEqual(int.from_bytes(b.stored()[:2], 'little'), pages[-1].paragraph)
        b.driver.find_element(By.CSS_SELECTOR, '.qf-notice button').click()
        b.reading()
        b.wait_text(pages[-1].text, 'the book opened again')


class Tabs(BrowserTest):
    def test_a_second_tab_is_refused_and_can_take_over(self):
        steps = OPENING + ['click Continue']
        pages = DrivePages(steps + ['click Continue'])
        self.fresh()
        b = self.b
        b.play(steps, pages)
        first = b.driver.current_window_handle
        b.driver.switch_to.new_window('tab')
        b.open()
        box = b.wait_dialog()
        self.assertIn('open in another tab', box['text'])
        b.answer('Leave it there')
        self.assertEqual(b.state(), 'elsewhere')
        b.driver.switch_to.window(first)
        self.assertEqual(b.state(), 'reading')
        b.step('click Continue')  # the first tab reads on
        b.wait_text(pages[-1].text)
        second = [handle for handle in b.driver.window_handles if handle != first][0]
        b.driver.switch_to.window(second)
        b.driver.find_element(By.CSS_SELECTOR, '.qf-notice button').click()
        b.reading()
        b.wait_text(pages[-1].text, 'the page taken over')
        b.driver.switch_to.window(first)
        self.assertEqual(b.state(), 'yielded')
        # And back: the first tab takes the book again, on the same page.
        b.driver.find_element(By.CSS_SELECTOR, '.qf-notice button').click()
        b.reading()
        b.wait_text(pages[-1].text, 'the page taken back')
        b.driver.switch_to.window(second)
        b.wait(lambda: b.state() == 'yielded', 'the second tab to yield')
        b.driver.close()
        b.driver.switch_to.window(first)

    def test_a_tab_still_loading_the_book_hears_a_take_over(self):
        self.fresh()
        b = self.b
        first = b.driver.current_window_handle
        b.driver.switch_to.new_window('tab')
        b.open()
        b.answer('Leave it there')
        second = b.driver.current_window_handle
        holder = "return navigator.locks.query().then((q) => q.held.map((lock) => lock.clientId).join())"
        before = b.js(holder)
        # The first tab opens the book again and stays loading it (its program held back),
        # its lock already taken; only the second tab is asked anything meanwhile.
        self.site.program_sent.clear()
        try:
            b.driver.switch_to.window(first)
            b.driver.execute_cdp_cmd('Network.enable', {})
            b.driver.execute_cdp_cmd('Network.setCacheDisabled', {'cacheDisabled': True})
            b.js('location.reload()')
            b.driver.switch_to.window(second)
            b.wait(lambda: b.js(holder) not in ('', before), 'the reloaded first tab to hold the book')
            b.driver.find_element(By.CSS_SELECTOR, '.qf-notice button').click()
            b.wait(lambda: b.state() == 'waiting', 'the second tab to ask for the book')
        finally:
            self.site.program_sent.set()
        b.reading()
        b.driver.switch_to.window(first)
        b.wait(lambda: b.state() == 'yielded', 'the first tab, once loaded, to yield')
        b.driver.execute_cdp_cmd('Network.setCacheDisabled', {'cacheDisabled': False})
        b.driver.switch_to.window(second)
        b.driver.close()
        b.driver.switch_to.window(first)


class Files(BrowserTest):
    def test_a_reading_downloaded_loads_in_the_driver_byte_for_byte(self):
        steps = TO_CABINET + ['press 4']
        pages = DrivePages(steps)
        self.fresh()
        b = self.b
        b.play(steps, pages)
        b.driver.find_element(By.ID, 'download-reading').click()
        downloaded = b.downloaded(STATE_FILE)
        self.assertEqual(downloaded, b.stored())
        folder = tempfile.mkdtemp(prefix='qf-drive-')
        path = os.path.join(folder, STATE_FILE)
        with open(path, 'wb') as file:
            file.write(downloaded)
        shown = Drive(['page', 'quit'], folder)[0]
        self.assertEqual(shown.text, b.text())
        with open(path, 'rb') as file:
            self.assertEqual(file.read(), downloaded, 'the driver wrote back another block')

    def test_a_reading_from_the_driver_opens_in_the_page_byte_for_byte(self):
        folder = tempfile.mkdtemp(prefix='qf-drive-')
        DrivePages(TO_CABINET + ['press 2', 'click Continue'], seed=3, folder=folder)
        path = os.path.join(folder, STATE_FILE)
        with open(path, 'rb') as file:
            written = file.read()
        expected = Drive(['page'], folder)[0]
        self.fresh()
        b = self.b
        b.driver.find_element(By.ID, 'reading-file').send_keys(path)
        b.answer('Yes')
        b.reading()
        b.wait_text(expected.text, 'the reading opened from the file')
        self.assertEqual(b.stored(), written)
        b.driver.find_element(By.ID, 'download-reading').click()
        self.assertEqual(b.downloaded(STATE_FILE), written)

    def test_a_bad_file_is_refused_and_changes_nothing(self):
        pages = DrivePages(OPENING)
        self.fresh()
        b = self.b
        b.play(OPENING, pages)
        b.save_now()
        before = b.stored()
        marked = bytearray(BLOCK)
        cases = [
            ('empty.dat', b'', 'it holds 0 bytes'),
            ('short.dat', bytes(range(100)), 'it holds 100 bytes'),
            ('unmarked.dat', bytes(marked), 'not marked as a saved reading'),
            ('huge.dat', bytes(2 << 20), 'far more than a reading'),
        ]
        folder = tempfile.mkdtemp(prefix='qf-files-')
        for name, content, why in cases:
            with self.subTest(name):
                path = os.path.join(folder, name)
                with open(path, 'wb') as file:
                    file.write(content)
                b.driver.find_element(By.ID, 'reading-file').send_keys(path)
                box = b.wait_dialog()
                self.assertIn('cannot be read as a reading', box['text'])
                self.assertIn(why, box['text'])
                self.assertEqual(box['buttons'], ['OK'])
                b.answer('OK')
                self.assertEqual(b.state(), 'reading')
                self.assertEqual(b.text(), pages[-1].text)
                b.save_now()
                self.assertEqual(b.stored(), before)


class Keyboard(BrowserTest):
    def focused_name(self):
        return self.b.js("""const e = document.activeElement;
            return e ? (e.getAttribute('aria-label') || e.textContent) : '';""")

    def tab_to(self, name):
        for _ in range(40):
            self.b.keys(Keys.TAB)
            if self.focused_name() == name:
                return
        raise AssertionError(f'Tab never reached {name!r}')

    def position(self):
        return int(self.b.js("return document.querySelector('.qf-scroll').getAttribute('aria-valuenow')"))

    def test_the_opening_played_from_the_keyboard(self):
        steps = OPENING + ['click Continue', 'menu Information', 'menu Start at the Beginning']
        pages = DrivePages(OPENING + ['click Continue', 'menu Information', 'answer YES',
                                      'menu Start at the Beginning'])
        self.fresh()
        b = self.b
        b.wait_text(pages[2].text, 'the About page')
        self.tab_to('Next')
        b.keys(Keys.ENTER)
        b.wait_text(pages[3].text, 'the first paragraph')
        # The first paragraph is longer than the window: the page keys scroll it.
        last = int(b.js("return document.querySelector('.qf-scroll').getAttribute('aria-valuemax')"))
        self.assertGreater(last, 0)
        page_size = b.js("return document.querySelector('.qf-page').clientHeight") + 25 - 43
        for key, expected in ((Keys.PAGE_DOWN, min(last, page_size)), (Keys.END, last), (Keys.HOME, 0),
                              (Keys.ARROW_DOWN, 16), (Keys.ARROW_UP, 0)):
            b.keys(key)
            b.wait(lambda: self.position() == expected, f'the page scrolled to {expected} by {key!r}')
        # The page shows its button only once it is scrolled into view, as on the desktop.
        b.keys(Keys.END)
        b.wait(lambda: self.position() == last, 'the page scrolled to its end')
        self.tab_to('Continue')
        b.keys(Keys.ENTER)
        b.wait_text(pages[4].text, 'after Continue')
        b.keys(Keys.ALT, 'm')
        b.wait(lambda: self.focused_name() == 'Start at the Beginning', 'the menu to open on its first item')
        b.keys('i')
        b.wait_text(pages[5].text, 'the Information page')
        # The question defaults to No; Escape answers No as well.
        for keys in ((Keys.ESCAPE,), (Keys.ENTER,)):
            b.keys(Keys.ALT, 'm')
            b.keys('b')
            self.assertEqual(b.wait_dialog()['buttons'], ['Yes', 'No'])
            self.assertEqual(self.focused_name(), 'No')
            b.keys(*keys)
            b.wait(lambda: b.dialog() is None, 'the box to close')
            self.assertEqual(b.text(), pages[5].text)
        b.keys(Keys.ALT, 'm')
        b.keys('b')
        b.wait_dialog()
        b.keys(Keys.SHIFT, Keys.TAB)
        self.assertEqual(self.focused_name(), 'Yes')
        b.keys(Keys.ENTER)
        b.wait_text(pages[-1].text, 'the book begun again')


    def test_the_toolbar_keys_press_its_buttons(self):
        # Each key of the toolbar (shell/toolbar_keys.h) does what its button does, the
        # browser's own use of the key left out; a key whose button is disabled does nothing.
        cases = [  # (keys, the driver's step, or None where the page stays as it is)
            ((Keys.ALT, Keys.ARROW_RIGHT), 'toolbar Next'),
            ((Keys.ALT, Keys.ARROW_LEFT), None),  # Previous is disabled on the first paragraph
            ((Keys.F1,), 'toolbar ?'),
            ((Keys.BACKSPACE,), 'toolbar Rtrn'),
            ((Keys.CONTROL, 'i'), 'toolbar Info'),
            ((Keys.ALT, Keys.HOME), 'toolbar Rtrn'),
            ((Keys.CONTROL, 'r'), 'toolbar Rstrt'),
            ((Keys.BACKSPACE,), 'toolbar Rtrn'),
        ]
        steps = ['tick', 'tick']
        for _, step in cases:
            if step:
                steps.append(step)
        pages = DrivePages(steps)
        self.fresh()
        b = self.b
        b.wait_text(pages[2].text, 'the About page')
        b.js("window.stillHere = true")
        at = 2
        for keys, step in cases:
            b.keys(*keys)
            if step:
                at += 1
                b.wait_text(pages[at].text, f'{step} by its keys')
            elif b.text() != pages[at].text:  # a key is handled before send_keys returns
                b.fail_text(pages[at].text, f'{keys} with its button disabled')
            shown = b.toolbar()
            self.assertEqual({name: shown[name] for name in pages[at].toolbar}, pages[at].toolbar,
                             f'the toolbar after {keys}')
        self.assertTrue(b.js('return window.stillHere'), 'the browser acted on a key (a reload, a page back)')
        said = b.js("""const said = {};
            for (const t of document.querySelectorAll('.qf-tool')) said[t.getAttribute('aria-label')] =
              [t.getAttribute('aria-description'), t.title];
            return said;""")
        self.assertEqual(said['Help'], ['F1', 'Help (F1)'])
        self.assertEqual(said['Return'], ['Backspace or Alt+Home', 'Return (Backspace or Alt+Home)'])
        self.assertEqual(said['Next'][0], 'Alt+Right')


class Pictures(BrowserTest):
    """The same pages at one and two device pixels to the CSS pixel."""

    def test_pictures_at_the_screens_density(self):
        scale = self.scale
        pages = DrivePages(TO_GUESS)
        self.fresh()
        b = self.b
        self.assertEqual(b.js('return devicePixelRatio'), scale)
        b.play(OPENING, pages[:4])
        b.wait(lambda: b.js('return document.body.dataset.firstPage') == 'painted', 'the first page painted')
        b.screenshot(f'opening@{scale}x.png')
        b.play(TO_GUESS[3:], pages[3:])
        b.wait(lambda: b.js("return [...document.querySelectorAll('.qf-tool img')].every(i => i.complete)"), 'the toolbar')
        facts = b.js("""const c = document.querySelector('.qf-canvas');
            const button = document.querySelector('.qf-controls [data-picture] canvas');
            const dense = (s) => /@2x\\.png$/.test(s);
            return {page: c.width / c.clientWidth, button: button.width / button.clientWidth,
                    toolbar: [...document.querySelectorAll('.qf-tool img')].map(i => dense(i.currentSrc))};""")
        self.assertEqual(facts['page'], scale)
        self.assertEqual(facts['button'], scale)
        self.assertEqual(set(facts['toolbar']), {scale == 2})
        # The three picture buttons show the blue gem's picture, not white.
        inked = b.js("""return [...document.querySelectorAll('.qf-controls [data-picture] canvas')].map(c => {
            const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            let coloured = 0; for (let i = 0; i < d.length; i += 4) if (d[i + 2] > d[i] + 40) ++coloured;
            return coloured; });""")
        self.assertEqual(len(inked), 3)
        self.assertTrue(all(count > 50 * scale * scale for count in inked), inked)
        b.screenshot(f'guess@{scale}x.png')


class DensePictures(Pictures):
    scale = 2


class AuthorsBook(BrowserTest):
    """A book file of the author's own, given in the address: the embedded book with a first
    paragraph that asks for an answer and has a button to a paragraph the book lacks."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        source = tempfile.mkdtemp(prefix='qf-book-')
        shutil.copytree(ARGS.book_source, source, dirs_exist_ok=True)
        with open(os.path.join(source, 'paragraphs', '2.qf'), 'w') as file:
            file.write('Password? <S (fire gem) 9 (ash) 19 29> <M "Lost" 159>\n')
        cls.book = os.path.join(cls.site.fixtures, 'answer.qfb')
        subprocess.run([ARGS.bookc, source, cls.book], check=True, capture_output=True, timeout=60)
        # The page reads the book file alone, not the words its pictures say beside it: the
        # driver is given the same.
        words = cls.book + '.words'
        if os.path.exists(words):
            os.remove(words)
        shutil.rmtree(source)

    def test_a_missing_paragraph_is_said_in_a_box_of_the_page(self):
        steps = OPENING + ['click Lost']
        pages = DrivePages(steps, book=self.book)
        self.assertEqual(pages[-1].messages, ['Paragraph 160 does not exist'])
        self.fresh('?seed=1&book=fixtures/answer.qfb')
        b = self.b
        b.js("window.alerted = []; window.alert = (text) => window.alerted.push(text)")
        b.play(steps, pages)
        box = b.wait_dialog()
        self.assertEqual((box['text'], box['buttons']), (pages[-1].messages[0], ['OK']))
        b.answer('OK')
        self.assertEqual(b.js('return window.alerted'), [])

    def test_an_answer_typed_into_an_edit_box(self):
        steps = OPENING + ['type 0 Fire Gem']
        pages = DrivePages(steps, book=self.book)
        self.fresh('?seed=1&book=fixtures/answer.qfb')
        b = self.b
        b.play(OPENING, pages[:4])
        box = b.driver.find_element(By.CSS_SELECTOR, '.qf-controls input.qf-edit')
        self.assertEqual((box.get_attribute('aria-label'), box.get_attribute('maxlength')), ('Answer', '8'))
        self.assertEqual(b.driver.switch_to.active_element, box, 'the edit box has the focus')
        b.play(steps[3:], pages[3:])
        self.assertEqual(pages[-1].paragraph, 10)
        self.assertIsNone(b.stored(), 'the embedded book\'s reading was written')
        self.assertTrue(any(key.startswith('QFB') for key in b.js('return Object.keys(localStorage)')))

    def test_an_edit_box_keeps_the_keys_it_edits_with(self):
        # Backspace is the toolbar's Return on the page, but in an edit box it deletes.
        pages = DrivePages(OPENING, book=self.book)
        self.fresh('?seed=1&book=fixtures/answer.qfb')
        b = self.b
        b.play(OPENING, pages)
        box = b.driver.find_element(By.CSS_SELECTOR, '.qf-controls input.qf-edit')
        box.send_keys('Firex', Keys.BACKSPACE)
        self.assertEqual(box.get_attribute('value'), 'Fire')
        self.assertEqual(b.text(), pages[-1].text)


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument('--site', required=True)
    parser.add_argument('--drive', required=True)
    parser.add_argument('--bookc')
    parser.add_argument('--book-source')
    parser.add_argument('--chromium', default='/usr/bin/chromium')
    parser.add_argument('--chromedriver', default='/usr/bin/chromedriver')
    ARGS, groups = parser.parse_known_args()
    for name in ('site', 'drive', 'bookc', 'book_source'):
        if getattr(ARGS, name):
            setattr(ARGS, name, os.path.abspath(getattr(ARGS, name)))
    unittest.main(argv=[sys.argv[0], '-v'] + groups)


if __name__ == '__main__':
    main()
