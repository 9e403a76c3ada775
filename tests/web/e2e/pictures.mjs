// Pictures in the browser tests: the reviewed PNG files that the C++ tests read too, the
// browsers' screenshots, and the one comparison of two pictures, which on a difference
// names the first differing pixel and how many differ and writes a diff picture.
// A picture is {width, height, rgb}, rgb holding R, G, B a pixel, row 0 first; a bare
// buffer of bytes is taken as the 500 x 500 drawing surface.
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { deflateSync, inflateSync } from 'node:zlib';

export const SurfaceSize = 500;

const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

const crcTable = Array.from({length: 256}, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, 'latin1');
  data.copy(out, 8);
  out.writeUInt32BE(crc(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}

// 8-bit RGB or opaque RGBA, not interlaced: what the reviewed pictures and the browsers'
// screenshots are.
export function decodePng(bytes) {
  assert.ok(signature.equals(bytes.subarray(0, 8)), 'a PNG file starts with its signature');
  let width = 0, height = 0, channels = 0;
  const data = [];
  for (let at = 8; ;) {
    const length = bytes.readUInt32BE(at), type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    assert.equal(bytes.readUInt32BE(at + 8 + length), crc(bytes.subarray(at + 4, at + 8 + length)),
                 `the PNG file's ${type} chunk is whole`);
    at += 12 + length;
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      assert.ok(body[8] === 8 && (body[9] === 2 || body[9] === 6), 'the PNG file is 8-bit RGB or RGBA');
      assert.ok(body[12] === 0, 'the PNG file is not interlaced');
      channels = body[9] === 2 ? 3 : 4;
    } else if (type === 'IDAT') {
      data.push(body);
    } else if (type === 'IEND') {
      break;
    }
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  assert.equal(raw.length, (stride + 1) * height, 'the PNG file holds its size of pixels');
  const rgb = Buffer.alloc(width * height * 3);
  let above = Buffer.alloc(stride), row = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? row[i - channels] : 0, up = above[i], upLeft = i >= channels ? above[i - channels] : 0;
      const p = left + up - upLeft, pl = Math.abs(p - left), pu = Math.abs(p - up), pul = Math.abs(p - upLeft);
      const predicted = [0, left, up, (left + up) >> 1,
                         pl <= pu && pl <= pul ? left : pu <= pul ? up : upLeft][filter];
      assert.notEqual(predicted, undefined, `row ${y} of the PNG file has a known filter`);
      row[i] = line[i] + predicted;
    }
    for (let x = 0; x < width; ++x) {
      assert.ok(channels === 3 || row[x * 4 + 3] === 255, 'the PNG file is opaque');
      row.copy(rgb, (y * width + x) * 3, x * channels, x * channels + 3);
    }
    [above, row] = [row, above];
  }
  return {width, height, rgb};
}

export function encodePng({width, height, rgb}) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 2, 0, 0, 0], 8);
  const raw = Buffer.alloc((width * 3 + 1) * height);
  for (let y = 0; y < height; ++y) rgb.copy(raw, y * (width * 3 + 1) + 1, y * width * 3, (y + 1) * width * 3);
  return Buffer.concat([signature, chunk('IHDR', header), chunk('IDAT', deflateSync(raw)), chunk('IEND', Buffer.alloc(0))]);
}

export const readPng = path => decodePng(readFileSync(path));

function asPicture(picture) {
  return picture.rgb ? picture : {width: SurfaceSize, height: SurfaceSize, rgb: Buffer.from(picture)};
}

// Where two pictures differ, or null: the size, or the first differing pixel in rows from
// the top with both colours and how many pixels differ.
export function pictureDifference(actual, expected) {
  const a = asPicture(actual), e = asPicture(expected);
  const size = p => p.rgb.length === p.width * p.height * 3 ? `${p.width} x ${p.height}` : `${p.rgb.length} bytes`;
  if (size(a) !== size(e)) return {size: `the picture is ${size(a)}, expected ${size(e)}`};
  let first = -1, count = 0;
  for (let i = 0; i < e.rgb.length; i += 3) {
    if (a.rgb[i] !== e.rgb[i] || a.rgb[i + 1] !== e.rgb[i + 1] || a.rgb[i + 2] !== e.rgb[i + 2]) {
      if (count++ === 0) first = i / 3;
    }
  }
  if (count === 0) return null;
  const colour = (p, n) => `(${p.rgb[n * 3]}, ${p.rgb[n * 3 + 1]}, ${p.rgb[n * 3 + 2]})`;
  return {x: first % e.width, y: Math.floor(first / e.width), actual: colour(a, first), expected: colour(e, first), count};
}

// The expected picture dimmed towards white, so that its drawing stays recognisable, with
// the pixels that differ in magenta.
export function diffPicture(actual, expected) {
  const a = asPicture(actual), e = asPicture(expected);
  const rgb = Buffer.alloc(e.rgb.length);
  for (let i = 0; i < rgb.length; i += 3) {
    const same = a.rgb[i] === e.rgb[i] && a.rgb[i + 1] === e.rgb[i + 1] && a.rgb[i + 2] === e.rgb[i + 2];
    for (let c = 0; c < 3; ++c) rgb[i + c] = same ? 255 - ((255 - e.rgb[i + c]) >> 2) : [255, 0, 255][c];
  }
  return {width: e.width, height: e.height, rgb};
}

// The diff goes into the working folder, named after what was compared: WHAT.diff.png,
// then WHAT.diff-2.png and on, so that a later difference of this run does not hide an
// earlier one.
const written = new Map();
function diffPath(what) {
  const name = String(what).replace(/[^A-Za-z0-9._-]+/g, '-');
  const n = (written.get(name) ?? 0) + 1;
  written.set(name, n);
  return resolve(`${name}.diff${n === 1 ? '' : `-${n}`}.png`);
}

export function assertSamePicture(actual, expected, what) {
  const difference = pictureDifference(actual, expected);
  if (difference === null) return;
  if (difference.size) assert.fail(`${what}: ${difference.size}`);
  const e = asPicture(expected), path = diffPath(what);
  writeFileSync(path, encodePng(diffPicture(actual, expected)));
  assert.fail(`${what}: ${difference.count} of ${e.width * e.height} pixels differ, the first (${difference.x}, ` +
              `${difference.y}) is ${difference.actual}, expected ${difference.expected}; the differing pixels ` +
              `are marked in ${path}`);
}
