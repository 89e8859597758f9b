"""Headless Chromium for the page's tests: a browser of its own in a
temporary folder (never the real home), with a bound on every wait."""
import base64
import os
import shutil
import socket
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

# Every wait of the page: a pass on the default grid takes a small part of it.
WaitSeconds = int(__import__("os").environ.get("PARASURF_WEB_WAIT", "60"))


class Browser:
    # `arguments`: more of Chromium's switches (--disable-webgl, ...);
    # `language`: the browser's, which the page's messages follow at first.
    # Czech unless told, so that the page says the command line's messages.
    def __init__(self, folder, arguments=(), language="cs"):
        # Selenium reaches its driver at "localhost" by name; without it the
        # driver starts and is never found, with no word of why.
        try:
            socket.getaddrinfo("localhost", None)
        except socket.gaierror as error:
            raise SystemExit("the browser's driver is reached at 'localhost', which this system "
                             "does not resolve (%s); /etc/hosts should name it" % error)
        options = webdriver.ChromeOptions()
        for argument in ["--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                         "--window-size=1200,900", "--user-data-dir=" + os.path.join(folder, "profile"),
                         "--no-first-run", "--no-default-browser-check", "--disable-extensions",
                         "--lang=" + language] + list(arguments):
            options.add_argument(argument)
        options.add_experimental_option("prefs", {"intl.accept_languages": language})
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        environment = dict(os.environ, HOME=folder, XDG_CONFIG_HOME=folder, XDG_CACHE_HOME=folder)
        service = Service(shutil.which("chromedriver") or "/usr/bin/chromedriver", env=environment,
                          log_path=os.devnull)
        self.driver = webdriver.Chrome(service=service, options=options)
        self.driver.set_page_load_timeout(WaitSeconds)
        self.driver.set_script_timeout(WaitSeconds)

    def quit(self):
        self.driver.quit()

    # Opens the page afresh (a new document, as a link does) and waits until
    # it has finished `passes` passes; 0 waits only for the page to be ready.
    def open(self, url, passes):
        self.driver.get("about:blank")
        self.driver.get(url)
        self.wait(lambda: self.script("return document.body.dataset.ready === '1'"), "the page to start")
        if passes > 0:
            self.wait_passes(passes)

    def passes(self):
        return int(self.script("return document.getElementById('view').dataset.passes"))

    def wait_passes(self, passes):
        self.wait(lambda: self.passes() >= passes, "pass %d" % passes)

    def wait(self, condition, what):
        WebDriverWait(self.driver, WaitSeconds, poll_frequency=0.02).until(
            lambda driver: condition(), "waited %d s for %s" % (WaitSeconds, what))

    def script(self, text, *arguments):
        return self.driver.execute_script(text, *arguments)

    # The canvas's pixels as red, green, blue bytes, row after row.
    def pixels(self):
        encoded = self.script("""
            const canvas = document.getElementById('view');
            const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
            const rgb = new Uint8Array(data.length / 4 * 3);
            for (let i = 0, o = 0; i < data.length; i += 4, o += 3) {
              rgb[o] = data[i]; rgb[o + 1] = data[i + 1]; rgb[o + 2] = data[i + 2];
            }
            let text = '';
            for (let i = 0; i < rgb.length; i += 32768)
              text += String.fromCharCode.apply(null, rgb.subarray(i, i + 32768));
            return btoa(text);""")
        return base64.b64decode(encoded)

    def message(self):
        return self.script("return document.getElementById('message').textContent")

    def fields(self):
        return self.script("""
            const texts = {};
            for (const input of document.querySelectorAll('#fields input')) texts[input.name] = input.value;
            return texts;""")

    def errors(self):
        return [entry["message"] for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]


def TemporaryFolder():
    return tempfile.mkdtemp(prefix="parasurf-web-")
