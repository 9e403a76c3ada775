/*
 * Turns pictures into PNG bytes and back, with its own checksums, deflate coder and inflater.
 * Writing filters the rows, packs them into a zlib stream and wraps that in chunks; reading checks
 * and gathers the chunks, inflates their joined data, then undoes the filter of each row. Both
 * directions use the same table of lengths, but the reader takes more than the writer makes:
 * stored and dynamic blocks, five filters and an opaque alpha channel. What it refuses ends as a
 * std::runtime_error, to which ReadPng adds the path.
 */
#include "png.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace {

using TBytes = std::vector<std::uint8_t>;

const std::string Signature = "\x89PNG\r\n\x1a\n";

[[noreturn]] void Refuse(const std::string& Why) { throw std::runtime_error("not a picture this reader takes: " + Why); }

std::uint32_t Crc(const std::string& Data) {
  // Holds, for each byte value, what eight steps of the bitwise CRC make of it, so that the loop
  // below can go a whole byte at a time. It is filled once, on the first call.
  static const std::array<std::uint32_t, 256> Table = [] {
    std::array<std::uint32_t, 256> T{};
    for (std::uint32_t N = 0; N < 256; ++N) {
      std::uint32_t C = N;
      for (int K = 0; K < 8; ++K) C = (C & 1) != 0 ? 0xEDB88320u ^ (C >> 1) : C >> 1;
      T[N] = C;
    }
    return T;
  }();
  // Starting from all ones makes leading zero bytes count; from 0 they would leave C at 0.
  std::uint32_t C = 0xFFFFFFFFu;
  for (const char Byte : Data) C = Table[(C ^ static_cast<std::uint8_t>(Byte)) & 0xFF] ^ (C >> 8);
  return C ^ 0xFFFFFFFFu;
}

// A sums the bytes, starting from 1, and B sums the successive values of A, so the order of the
// bytes matters too. The bytes 1, 2 take A to 2 and 4, B to 2 and 6: the result is 0x00060004. The
// remainder at each step keeps both within 16 bits.
std::uint32_t Adler(const TBytes& Data) {
  std::uint32_t A = 1, B = 0;
  for (const std::uint8_t Byte : Data) {
    A = (A + Byte) % 65521;
    B = (B + A) % 65521;
  }
  return B << 16 | A;
}

void PutBigEndian(std::string& Out, std::uint32_t Value) {
  for (int Shift = 24; Shift >= 0; Shift -= 8) Out.push_back(static_cast<char>(Value >> Shift & 0xFF));
}

std::uint32_t BigEndian(const std::string& In, std::size_t At) {
  // DecodePng's loop relies on this to stop when the bytes run out before an IEND chunk.
  if (At + 4 > In.size()) Refuse("it ends inside a chunk");
  std::uint32_t Value = 0;
  for (std::size_t I = 0; I < 4; ++I) Value = Value << 8 | static_cast<std::uint8_t>(In[At + I]);
  return Value;
}

// The length counts Data alone, the CRC covers the type as well. A chunk is thus 12 bytes longer
// than its data, which DecodePng counts on when it steps to the next one.
void PutChunk(std::string& Out, const std::string& Type, const std::string& Data) {
  PutBigEndian(Out, static_cast<std::uint32_t>(Data.size()));
  const std::string Body = Type + Data;
  Out += Body;
  PutBigEndian(Out, Crc(Body));
}

// Deflate's bits go out from the lowest of each byte up; its Huffman codes from their
// highest bit down.
class TBitWriter {
public:
  void Bits(std::uint32_t Value, int Count) {
    for (int I = 0; I < Count; ++I) Bit((Value >> I) & 1);
  }
  void Code(std::uint32_t Code, int Length) {
    for (int I = Length - 1; I >= 0; --I) Bit((Code >> I) & 1);
  }
  // The unused high bits of the last byte stay zero. Partial is not cleared, so this belongs after
  // the last bit.
  TBytes Finish() {
    if (Used != 0) Out.push_back(Partial);
    return Out;
  }

private:
  void Bit(std::uint32_t B) {
    // Used is the number of bits already in Partial, 0 to 7 between calls; the new one goes just
    // above them.
    Partial = static_cast<std::uint8_t>(Partial | B << Used);
    if (++Used == 8) {
      Out.push_back(Partial);
      Partial = 0;
      Used = 0;
    }
  }
  TBytes Out;
  std::uint8_t Partial = 0;
  int Used = 0;
};

// Symbol 257 + L means a copy of LengthBase[L] bytes plus the value of LengthExtra[L] further
// bits. Symbol 266 is L = 9: base 13 and one extra bit, so 13 or 14 bytes.
constexpr std::array<int, 29> LengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                            31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> LengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                             2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Distances work the same way from their own code: D = 4 has base 5 and one extra bit, so it
// reaches back 5 or 6 bytes.
constexpr std::array<int, 30> DistanceBase = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                                              33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                                              1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> DistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                               6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The fixed Huffman code of a literal or length symbol.
void PutSymbol(TBitWriter& Out, int Symbol) {
  // The ranges and lengths have to agree with the table Inflate builds for a block of type 1.
  if (Symbol < 144) Out.Code(0x30 + Symbol, 8);
  else if (Symbol < 256) Out.Code(0x190 + Symbol - 144, 9);
  else if (Symbol < 280) Out.Code(Symbol - 256, 7);
  else Out.Code(0xC0 + Symbol - 280, 8);
}

// One block of fixed codes in which a byte repeating the one before goes as a copy from
// distance 1: the rows, filtered by the row above, are mostly runs of zeros.
TBytes Deflate(const TBytes& Data) {
  TBitWriter Out;
  Out.Bits(1, 1);  // the last block
  Out.Bits(1, 2);  // of fixed codes
  for (std::size_t I = 0; I < Data.size();) {
    std::size_t Run = 0;
    while (I > 0 && Run < 258 && I + Run < Data.size() && Data[I + Run] == Data[I - 1]) ++Run;
    // No length code stands for fewer than 3 bytes.
    if (Run < 3) {
      PutSymbol(Out, Data[I++]);
      continue;
    }
    // The last base not above Run is the one whose extra bits can hold the rest. A run of 20 takes
    // base 19, symbol 269, and writes the remaining 1 in two bits.
    std::size_t Code = LengthBase.size() - 1;
    while (LengthBase[Code] > static_cast<int>(Run)) --Code;
    PutSymbol(Out, 257 + static_cast<int>(Code));
    Out.Bits(static_cast<std::uint32_t>(Run) - LengthBase[Code], LengthExtra[Code]);
    Out.Code(0, 5);  // distance 1
    I += Run;
  }
  // Symbol 256 ends the block; without it a reader would go on decoding into the check value.
  PutSymbol(Out, 256);
  return Out.Finish();
}

// Takes bits in the order TBitWriter puts them. It holds a reference to the bytes, which have to
// outlive it.
class TBitReader {
public:
  explicit TBitReader(const TBytes& In) : In(In) {}
  // The first bit read is the lowest of the value. A Count of 0 reads nothing and gives 0, as the
  // codes without extra bits need.
  std::uint32_t Bits(int Count) {
    std::uint32_t Value = 0;
    for (int I = 0; I < Count; ++I) {
      if (At >= In.size()) Refuse("its compressed data ends early");
      Value |= static_cast<std::uint32_t>(In[At] >> Used & 1) << I;
      if (++Used == 8) {
        Used = 0;
        ++At;
      }
    }
    return Value;
  }
  // Drops what is left of a byte already begun; on a byte boundary it moves nothing.
  void ToByte() {
    if (Used != 0) {
      Used = 0;
      ++At;
    }
  }
  // Ignores Used, so ToByte has to come before the first call.
  std::uint8_t Byte() {
    if (At >= In.size()) Refuse("its compressed data ends early");
    return In[At++];
  }
  std::size_t Position() const { return At; }

private:
  const TBytes& In;
  std::size_t At = 0;
  int Used = 0;
};

// A canonical Huffman code by how many codes each length has and the symbols in code order.
struct THuffman {
  std::array<int, 16> Count{};
  std::vector<int> Symbols;

  explicit THuffman(const std::vector<int>& Lengths) {
    for (const int L : Lengths) ++Count[static_cast<std::size_t>(L)];
    // Length 0 marks a symbol without a code; counted, such symbols would shift the offsets of all
    // the others.
    Count[0] = 0;
    std::array<int, 16> Offset{};
    // Each length's symbols start after those of the shorter lengths. Lengths 2, 1, 0, 2 give
    // offsets 0 for length 1 and 1 for length 2, so Symbols begins 1, 0, 3, with the codes 0, 10
    // and 11.
    for (std::size_t L = 1; L < 16; ++L) Offset[L] = Offset[L - 1] + Count[L - 1];
    Symbols.resize(Lengths.size());
    for (std::size_t S = 0; S < Lengths.size(); ++S)
      if (Lengths[S] != 0) Symbols[static_cast<std::size_t>(Offset[static_cast<std::size_t>(Lengths[S])]++)] = static_cast<int>(S);
  }

  // Lengthens the code bit by bit. First is the lowest code of the current length, Index the place
  // of its symbol. With the lengths 2, 1, 0, 2 and the bits 1, 1: at length 1, 1 - 1 is not below
  // 0, so Index becomes 1 and First 2; at length 2 Code is 3, 3 - 2 is below 2, and Symbols[1 + 3
  // - 2] is 3.
  int Decode(TBitReader& In) const {
    int Code = 0, First = 0, Index = 0;
    for (std::size_t L = 1; L < 16; ++L) {
      Code |= static_cast<int>(In.Bits(1));
      if (Code - Count[L] < First) return Symbols[static_cast<std::size_t>(Index + Code - First)];
      Index += Count[L];
      First = (First + Count[L]) << 1;
      Code <<= 1;
    }
    // A table whose lengths are all 0 ends here too, so a block may carry one for its distances as
    // long as it makes no copies.
    Refuse("its compressed data holds a code no table has");
  }
};

void InflateCodes(TBitReader& In, TBytes& Out, const THuffman& Literals, const THuffman& Distances) {
  for (;;) {
    const int Symbol = Literals.Decode(In);
    if (Symbol < 256) {
      Out.push_back(static_cast<std::uint8_t>(Symbol));
      continue;
    }
    if (Symbol == 256) return;
    const auto L = static_cast<std::size_t>(Symbol - 257);
    // The fixed table has codes for 286 and 287 as well, which stand for no length.
    if (L >= LengthBase.size()) Refuse("its compressed data has a length code out of range");
    // The reads have to keep the stream's order: length code, its extra bits, distance code, its
    // extra bits.
    const std::size_t Length = static_cast<std::size_t>(LengthBase[L]) + In.Bits(LengthExtra[L]);
    const auto D = static_cast<std::size_t>(Distances.Decode(In));
    if (D >= DistanceBase.size()) Refuse("its compressed data has a distance code out of range");
    const std::size_t Distance = static_cast<std::size_t>(DistanceBase[D]) + In.Bits(DistanceExtra[D]);
    if (Distance > Out.size()) Refuse("its compressed data copies from before its start");
    // One byte at a time, because a copy may overlap what it is writing: at distance 1 each new
    // byte is the source of the next, which is how Deflate's runs come back.
    for (std::size_t I = 0; I < Length; ++I) Out.push_back(Out[Out.size() - Distance]);
  }
}

TBytes Inflate(const TBytes& Stream) {
  // At least two header bytes and four of check value. The low half of the first byte names
  // deflate, the pair must divide by 31, and bit 0x20 would ask for a preset dictionary.
  // EncodePng's 0x78 0x01 is 30721 = 31 * 991.
  if (Stream.size() < 6 || (Stream[0] & 0x0F) != 8 || (Stream[0] << 8 | Stream[1]) % 31 != 0 || (Stream[1] & 0x20) != 0)
    Refuse("its data is not a zlib stream");
  const TBytes Data(Stream.begin() + 2, Stream.end());
  TBitReader In(Data);
  TBytes Out;
  for (bool Last = false; !Last;) {
    Last = In.Bits(1) == 1;
    const std::uint32_t Type = In.Bits(2);
    if (Type == 0) {
      In.ToByte();
      const unsigned Length = In.Byte() | In.Byte() << 8;
      const unsigned Complement = In.Byte() | In.Byte() << 8;
      if ((Length ^ 0xFFFF) != Complement) Refuse("a stored block's length is damaged");
      for (unsigned I = 0; I < Length; ++I) Out.push_back(In.Byte());
    } else if (Type == 1) {
      // Symbols 286 and 287 are never valid in the data but have to be counted: the 9-bit codes
      // start at (48 + 152) * 2 = 400, the 0x190 of PutSymbol.
      std::vector<int> Lengths(288, 8);
      for (std::size_t S = 144; S < 256; ++S) Lengths[S] = 9;
      for (std::size_t S = 256; S < 280; ++S) Lengths[S] = 7;
      InflateCodes(In, Out, THuffman(Lengths), THuffman(std::vector<int>(30, 5)));
    } else if (Type == 2) {
      const std::size_t LiteralCount = In.Bits(5) + 257, DistanceCount = In.Bits(5) + 1, CodeCount = In.Bits(4) + 4;
      static constexpr std::array<std::size_t, 19> Order = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
      std::vector<int> CodeLengths(19, 0);
      // The lengths come in the sequence of Order, not by symbol; those beyond CodeCount stay 0,
      // without a code.
      for (std::size_t I = 0; I < CodeCount; ++I) CodeLengths[Order[I]] = static_cast<int>(In.Bits(3));
      const THuffman LengthCode(CodeLengths);
      std::vector<int> Lengths;
      // Literal and distance lengths are one sequence, and a repeat may run across the border
      // between them, so they are split only afterwards.
      while (Lengths.size() < LiteralCount + DistanceCount) {
        const int Symbol = LengthCode.Decode(In);
        if (Symbol < 16) {
          Lengths.push_back(Symbol);
          continue;
        }
        if (Symbol == 16 && Lengths.empty()) Refuse("its code lengths repeat one before the first");
        const int Repeated = Symbol == 16 ? Lengths.back() : 0;
        // 16 repeats the last length 3 to 6 times, 17 gives 3 to 10 zeros and 18 gives 11 to 138.
        const std::uint32_t Times = Symbol == 16 ? 3 + In.Bits(2) : Symbol == 17 ? 3 + In.Bits(3) : 11 + In.Bits(7);
        Lengths.insert(Lengths.end(), Times, Repeated);
      }
      // A repeat can overshoot, such as one of 6 with 3 places left.
      if (Lengths.size() != LiteralCount + DistanceCount) Refuse("its code lengths run past their count");
      const auto Split = Lengths.begin() + static_cast<std::ptrdiff_t>(LiteralCount);
      InflateCodes(In, Out, THuffman(std::vector<int>(Lengths.begin(), Split)),
                   THuffman(std::vector<int>(Split, Lengths.end())));
    } else {
      Refuse("its compressed data has a block of the reserved type");
    }
  }
  // The check value starts on the next whole byte and, unlike the bits before it, has its highest
  // byte first.
  In.ToByte();
  const std::size_t End = In.Position();
  std::uint32_t Check = 0;
  for (std::size_t I = End; I < End + 4; ++I) {
    if (I >= Data.size()) Refuse("its zlib stream has no check value");
    Check = Check << 8 | Data[I];
  }
  if (Check != Adler(Out)) Refuse("its data does not match its check value");
  return Out;
}

// Picks the neighbour nearest to Left + Up - UpLeft. Ties go to Left, then Up; another order would
// decode other tools' rows wrongly. For 10, 20 and 12, P is 18, the distances are 8, 2 and 6, and
// Up is taken.
std::uint8_t Paeth(int Left, int Up, int UpLeft) {
  const int P = Left + Up - UpLeft;
  const int PLeft = std::abs(P - Left), PUp = std::abs(P - Up), PUpLeft = std::abs(P - UpLeft);
  return static_cast<std::uint8_t>(PLeft <= PUp && PLeft <= PUpLeft ? Left : PUp <= PUpLeft ? Up : UpLeft);
}

std::string ReadFile(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  if (!In) throw std::runtime_error("cannot read " + Path);
  std::ostringstream Bytes;
  Bytes << In.rdbuf();
  return Bytes.str();
}

}  // namespace

std::string EncodePng(const TPicture& Picture) {
  std::string Header;
  PutBigEndian(Header, static_cast<std::uint32_t>(Picture.Width));
  PutBigEndian(Header, static_cast<std::uint32_t>(Picture.Height));
  // The explicit length keeps the zero bytes, at which a plain literal would end.
  Header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, filters, no interlacing
  // Every row filtered by the one above ("Up"), which leaves zeros wherever it repeats it.
  TBytes Rows;
  for (int Y = 0; Y < Picture.Height; ++Y) {
    Rows.push_back(2);
    for (int X = 0; X < Picture.Width; ++X) {
      const TRgb P = Picture.At(X, Y), Above = Y > 0 ? Picture.At(X, Y - 1) : TRgb{0, 0, 0};
      // Differences wrap modulo 256, and so does the reader's sum: 10 under 250 is stored as 16,
      // and 250 + 16 comes back as 10.
      Rows.push_back(static_cast<std::uint8_t>(P.R - Above.R));
      Rows.push_back(static_cast<std::uint8_t>(P.G - Above.G));
      Rows.push_back(static_cast<std::uint8_t>(P.B - Above.B));
    }
  }
  const TBytes Compressed = Deflate(Rows);
  std::string Data("\x78\x01", 2);
  Data.append(Compressed.begin(), Compressed.end());
  // Taken over the filtered rows before compression, which is what Inflate has in hand when it
  // checks.
  PutBigEndian(Data, Adler(Rows));
  std::string Png = Signature;
  PutChunk(Png, "IHDR", Header);
  PutChunk(Png, "IDAT", Data);
  PutChunk(Png, "IEND", "");
  return Png;
}

TPicture DecodePng(const std::string& Bytes) {
  if (Bytes.compare(0, Signature.size(), Signature) != 0) Refuse("it does not start as a PNG file");
  int Width = 0, Height = 0;
  std::size_t Channels = 0;
  TBytes Stream;
  bool Ended = false;
  for (std::size_t At = Signature.size(); !Ended;) {
    const std::uint32_t Length = BigEndian(Bytes, At);
    // Length is held against the whole size first, because the sum could wrap round where
    // std::size_t has 32 bits.
    if (Length > Bytes.size() || At + 12 + Length > Bytes.size()) Refuse("it ends inside a chunk");
    const std::string Type = Bytes.substr(At + 4, 4), Data = Bytes.substr(At + 8, Length);
    if (Crc(Type + Data) != BigEndian(Bytes, At + 8 + Length)) Refuse("its " + Type + " chunk is damaged");
    At += 12 + Length;
    if (Type == "IHDR") {
      if (Data.size() != 13) Refuse("its header is not 13 bytes");
      Width = static_cast<int>(BigEndian(Data, 0));
      Height = static_cast<int>(BigEndian(Data, 4));
      const int Depth = static_cast<std::uint8_t>(Data[8]), Colour = static_cast<std::uint8_t>(Data[9]);
      // A size of 2^31 or more has turned negative in the int and fails here too. The limit of
      // 16384 a side keeps the products below within 32 bits.
      if (Width <= 0 || Height <= 0 || Width > 1 << 14 || Height > 1 << 14) Refuse("its size is out of range");
      if (Depth != 8 || (Colour != 2 && Colour != 6)) Refuse("it is not 8-bit RGB or RGBA");
      if (Data[10] != 0 || Data[11] != 0 || Data[12] != 0) Refuse("it is interlaced or of an unknown method");
      Channels = Colour == 2 ? 3 : 4;
    } else if (Type == "IDAT") {
      // The compressed stream may be cut between chunks at any byte, so it is joined before it is
      // inflated.
      Stream.insert(Stream.end(), Data.begin(), Data.end());
    } else if (Type == "IEND") {
      Ended = true;
    } else if ((Type[0] & 0x20) == 0) {
      // A capital first letter, with bit 0x20 clear, marks a chunk that a reader has to
      // understand; others are passed over once their CRC fits.
      Refuse("it has a critical chunk " + Type);
    }
  }
  if (Channels == 0) Refuse("it has no header");
  const TBytes Raw = Inflate(Stream);
  const std::size_t Stride = Channels * static_cast<std::size_t>(Width);
  // A row is its filter byte and Stride bytes. With the total exact, the row pointers below stay
  // inside Raw.
  if (Raw.size() != (Stride + 1) * static_cast<std::size_t>(Height)) Refuse("its data is not its size's");
  TPicture Picture(Width, Height);
  // The first row is predicted from a row of zeros.
  TBytes Row(Stride), Above(Stride, 0);
  for (int Y = 0; Y < Height; ++Y) {
    const std::uint8_t* In = &Raw[static_cast<std::size_t>(Y) * (Stride + 1)];
    for (std::size_t I = 0; I < Stride; ++I) {
      // The neighbours are bytes already decoded, and Left is the same channel one pixel back,
      // hence Channels bytes and not one.
      const int Left = I >= Channels ? Row[I - Channels] : 0, Up = Above[I], UpLeft = I >= Channels ? Above[I - Channels] : 0;
      int Predicted = 0;
      switch (In[0]) {
        case 0: break;
        case 1: Predicted = Left; break;
        case 2: Predicted = Up; break;
        case 3: Predicted = (Left + Up) / 2; break;
        case 4: Predicted = Paeth(Left, Up, UpLeft); break;
        default: Refuse("a row has an unknown filter");
      }
      Row[I] = static_cast<std::uint8_t>(In[1 + I] + Predicted);
    }
    for (int X = 0; X < Width; ++X) {
      const std::uint8_t* P = &Row[static_cast<std::size_t>(X) * Channels];
      if (Channels == 4 && P[3] != 255) Refuse("it is not opaque");
      Picture.At(X, Y) = {P[0], P[1], P[2]};
    }
    // The finished row becomes the next one's Above. What is left in Row is overwritten before
    // Left reads it.
    std::swap(Row, Above);
  }
  return Picture;
}

TPicture ReadPng(const std::string& Path) {
  try {
    return DecodePng(ReadFile(Path));
  } catch (const std::runtime_error& Error) {
    throw std::runtime_error(Path + ": " + Error.what());
  }
}

void WritePng(const std::string& Path, const TPicture& Picture) {
  const std::string Png = EncodePng(Picture);
  std::ofstream Out(Path, std::ios::binary);
  Out.write(Png.data(), static_cast<std::streamsize>(Png.size()));
  // A failed opening shows here as well, since the stream stays failed through the write.
  if (!Out) throw std::runtime_error("cannot write " + Path);
}
