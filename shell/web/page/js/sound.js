// The book's sounds, where the site carries them as files (sounds/<name>.wav, listed in
// sounds.json at build time). The book carries none today: every name plays nothing and
// stops whatever plays, as the desktop's player does.
export class Sound {
  constructor(names) {
    this.names = new Set(names);
    this.playing = null;
  }

  play(name) {
    this.stop();
    if (!this.names.has(name)) return;
    this.playing = new Audio(`sounds/${encodeURIComponent(name)}.wav`);
    this.playing.play().catch(() => {});
  }

  stop() {
    if (this.playing) this.playing.pause();
    this.playing = null;
  }
}
