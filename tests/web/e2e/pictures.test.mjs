// The browser tests' picture files and their comparison, without a browser.
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, test } from 'node:test';

import { assertSamePicture, decodePng, encodePng, readPng } from './pictures.mjs';

// The diffs go into the working folder: a folder of this test's own.
const work = mkdtempSync(join(tmpdir(), 'ferguson-pictures-'));
process.chdir(work);
after(() => rmSync(work, {recursive: true, force: true}));

const filled = (width, height, colour) => {
  const rgb = Buffer.alloc(width * height * 3);
  for (let i = 0; i < rgb.length; i += 3) rgb.set(colour, i);
  return {width, height, rgb};
};
const set = (picture, x, y, colour) => picture.rgb.set(colour, (y * picture.width + x) * 3);
const at = (picture, x, y) => [...picture.rgb.subarray((y * picture.width + x) * 3, (y * picture.width + x) * 3 + 3)];

// 12 x 9, pixel (x, y) = (20x, 28y, 7xy) mod 256, one block of zlib's dynamic codes, row y
// filtered by filter y mod 5.
const otherToolsPng = Buffer.from(
  '89504e470d0a1a0a0000000d494844520000000c00000009080200000089da5a03000000af4944415478da8d8e2d0a02011406c71f' +
  '5878e10be282c20bc20665836010165c300836c11398b6780393607f8730da2c1ec26cf61a7657ab22c2c46118802e8ca0843554b0' +
  '8380235ce00a7768e0b594fca6594b78820b4f71c7333cc7277881cff125be6a516092a9634a4d7d939b06a6cc3434e5a6b169d27e' +
  '95484090f2ce7e23e846368a6519db754415e75ddc221ec7e85d62768dcd3d0e0d4ef578fe9b3fc7f77c9e9aa6a6c2549ae6a6c513' +
  'b6e42831113618380000000049454e44ae426082', 'hex');

test('a PNG file: every filter read, and what is written read back', () => {
  const read = decodePng(otherToolsPng);
  assert.deepEqual([read.width, read.height], [12, 9]);
  for (let y = 0; y < 9; ++y)
    for (let x = 0; x < 12; ++x) assert.deepEqual(at(read, x, y), [20 * x % 256, 28 * y % 256, 7 * x * y % 256]);
  let state = 12345;
  const noise = filled(37, 23, [0, 0, 0]);
  for (let i = 0; i < noise.rgb.length; ++i) noise.rgb[i] = (state = (state * 1103515245 + 12345) % 2 ** 31) >> 16;
  for (const picture of [filled(1, 1, [0, 0, 0]), filled(500, 500, [255, 255, 255]), noise])
    assert.deepEqual(decodePng(encodePng(picture)), picture);
  const damaged = Buffer.from(otherToolsPng);
  damaged[60] ^= 0x10;
  assert.throws(() => decodePng(damaged), /IDAT chunk is whole/);
  assert.throws(() => decodePng(Buffer.from('P6\n1 1\n255\n\xff\xff\xff', 'latin1')), /signature/);
});

test('equal pictures pass and leave no diff; a bare buffer is the surface', () => {
  const picture = filled(4, 3, [9, 8, 7]);
  set(picture, 3, 2, [0, 0, 200]);
  assertSamePicture(picture, structuredClone(picture), 'equal');
  assertSamePicture(filled(500, 500, [1, 2, 3]).rgb, filled(500, 500, [1, 2, 3]), 'the surface');
  assert.deepEqual(readdirSync(work), []);
});

test('a difference names its first pixel and the count, and marks them in a diff', () => {
  const cases = [
    {changed: [[2, 1]], message: '1 of 12 pixels differ, the first (2, 1) is (255, 0, 0), expected (0, 0, 200)'},
    {changed: [[0, 2], [3, 0], [1, 2]], message: '3 of 12 pixels differ, the first (3, 0) is (255, 0, 0), expected (250, 250, 250)'},
  ];
  for (const [n, {changed, message}] of cases.entries()) {
    const expected = filled(4, 3, [250, 250, 250]);
    set(expected, 2, 1, [0, 0, 200]);
    const actual = structuredClone(expected);
    for (const [x, y] of changed) set(actual, x, y, [255, 0, 0]);
    const diff = join(work, `two-crosses.diff${n === 0 ? '' : '-2'}.png`);
    assert.throws(() => assertSamePicture(actual, expected, 'two crosses'),
                  error => error.message.includes(message) && error.message.includes(diff));
    const shown = readPng(diff);
    assert.deepEqual([shown.width, shown.height], [4, 3]);
    for (let y = 0; y < 3; ++y)
      for (let x = 0; x < 4; ++x) {
        const marked = changed.some(([cx, cy]) => cx === x && cy === y);
        assert.equal(at(shown, x, y).join() === '255,0,255', marked, `diff pixel (${x}, ${y})`);
      }
    assert.notDeepEqual(at(shown, 2, 1), at(shown, 1, 1), 'the expected drawing shows in the diff');
  }
});

test('pictures of another size are reported as such', () => {
  for (const [width, height] of [[3, 4], [4, 2]])
    assert.throws(() => assertSamePicture(filled(width, height, [0, 0, 0]), filled(4, 3, [0, 0, 0]), 'sizes'),
                  {message: `sizes: the picture is ${width} x ${height}, expected 4 x 3`});
  assert.throws(() => assertSamePicture(Buffer.alloc(10), filled(500, 500, [0, 0, 0]), 'a short surface'),
                {message: 'a short surface: the picture is 10 bytes, expected 500 x 500'});
  assert.ok(!existsSync(join(work, 'sizes.diff.png')));
});
