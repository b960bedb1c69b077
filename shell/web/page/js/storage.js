// The state file in the browser's storage: its bytes, whole, under the desktop's file
// name, written in one step. And the same bytes as a file: downloaded, or opened from one.

export function toBase64(bytes) {
  let text = '';
  for (let at = 0; at < bytes.length; at += 8192) text += String.fromCharCode.apply(null, bytes.subarray(at, at + 8192));
  return btoa(text);
}

export function fromBase64(text) {
  try {
    return Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
  } catch {
    return new Uint8Array(0);  // damaged: read as an empty file, a new reading
  }
}

export class Storage {
  constructor(key) {
    this.key = key;
    this.failure = '';
  }

  // False where the browser keeps nothing for this page (storage switched off).
  get usable() {
    try {
      return !!window.localStorage;
    } catch {
      return false;
    }
  }

  read() {
    try {
      const stored = localStorage.getItem(this.key);
      return stored === null ? null : fromBase64(stored);
    } catch {
      return null;
    }
  }

  write(bytes) {
    try {
      localStorage.setItem(this.key, toBase64(bytes));
      this.failure = '';
      return true;
    } catch (error) {
      this.failure = `the browser's storage refused it (${error && error.name ? error.name : 'no room'})`;
      return false;
    }
  }
}

// Hands the bytes to the browser as a download under `name`.
export function download(bytes, name) {
  const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  link.hidden = true;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}
