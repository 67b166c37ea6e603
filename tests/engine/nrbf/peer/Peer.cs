// Reference side of the save-format tests: writes streams with the platform's BinaryFormatter, reads ours back and
// prints what it finds in a fixed text form that the C++ tests reproduce from their own object model.
//
//   write FILE          serialize the sample to FILE
//   describe            print the sample as built, without serializing
//   print FILE          deserialize FILE (must hold a Sample) and print it
//   bench N             build the benchmark account, time N serialize and deserialize runs, print the figures
//   bench-read FILE N   time N deserialize runs of an account stream from FILE and check its shape
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

public enum Tint { Red = 0, Green = 5, Blue = -3 }

[Serializable]
public class Outer {
  [Serializable]
  public class Inner {
    public string label;
    public int depth;
  }
  public enum Mode { Off, On }
  public Inner inner;
  public Mode mode;
}

[Serializable]
public class Card {
  public string name;
  public int level;
  public bool locked;
  public Tint tint;
  public Card partner;
}

[Serializable]
public class Sample {
  public bool b;
  public byte u8;
  public sbyte i8;
  public char ch;
  public short i16;
  public ushort u16;
  public int i32;
  public uint u32;
  public long i64;
  public ulong u64;
  public float f32;
  public double f64;
  public decimal dec;
  public TimeSpan span;
  public DateTime dtUtc;
  public DateTime dtLocal;
  public DateTime dtUnspec;
  public string text;
  public string empty;
  public string none;
  public List<string> names;
  public List<int> numbers;
  public List<bool> flags;
  public List<Tint> tints;
  public List<Card> cards;
  public List<Card> emptyList;
  public List<string> nullList;
  public Dictionary<string, bool> boolMap;
  public Dictionary<string, int> intMap;
  public Dictionary<string, Card> cardMap;
  public Dictionary<string, int> emptyMap;
  public HashSet<string> set;
  public HashSet<string> emptySet;
  public Guid id;
  public Tint tint;
  public Outer outer;
  public Card shared;
  public object boxed;
  public int[] raw;
  public string[] words;

  public static Card MakeCard(string name, int level, bool locked, Tint tint) {
    return new Card { name = name, level = level, locked = locked, tint = tint };
  }

  public static Sample Build() {
    var s = new Sample();
    s.b = true;
    s.u8 = 200;
    s.i8 = -100;
    s.ch = '\u2713';
    s.i16 = -12345;
    s.u16 = 54321;
    s.i32 = -2000000000;
    s.u32 = 4000000000;
    s.i64 = -9000000000000000000;
    s.u64 = 18000000000000000000;
    s.f32 = 0.1f;
    s.f64 = -2.5e-300;
    s.dec = 12.50m;
    s.span = TimeSpan.FromTicks(123456789);
    s.dtUtc = new DateTime(2022, 6, 1, 0, 0, 0, DateTimeKind.Utc);
    s.dtLocal = new DateTime(637000000000000000, DateTimeKind.Local);
    s.dtUnspec = new DateTime(630000000000000000, DateTimeKind.Unspecified);
    s.text = "Kestrovane \u2014 \u00c4rger \u2713 \u65e5\u672c\u8a9e \U0001F409";
    s.empty = "";
    s.none = null;
    s.names = new List<string> { "alpha", "beta", "alpha" };
    s.numbers = new List<int> { 1, -2, 3, 40000, 5 };
    s.flags = new List<bool> { true, false, true };
    s.tints = new List<Tint> { Tint.Green, Tint.Blue };
    var c0 = MakeCard("Aria", 12, true, Tint.Green);
    var c1 = MakeCard("Bren", 3, false, Tint.Red);
    var c2 = MakeCard("Cael", 40, false, Tint.Blue);
    c2.partner = c0;
    s.cards = new List<Card> { c0, c1, c2 };
    s.emptyList = new List<Card>();
    s.nullList = null;
    s.boolMap = new Dictionary<string, bool> { { "tutorial", true }, { "sound", false } };
    s.intMap = new Dictionary<string, int> { { "stage1", 3 }, { "stage2", 0 }, { "\u00e4rger", -7 } };
    s.cardMap = new Dictionary<string, Card> { { "leader", c0 }, { "spare", MakeCard("Dova", 1, false, Tint.Red) }, { "none", null } };
    s.emptyMap = new Dictionary<string, int>();
    s.set = new HashSet<string> { "Aria", "Bren", "Cael" };
    s.emptySet = new HashSet<string>();
    s.id = new Guid("3f2504e0-4f89-11d3-9a0c-0305e82c3301");
    s.tint = Tint.Blue;
    s.outer = new Outer { inner = new Outer.Inner { label = "deep", depth = 2 }, mode = Outer.Mode.On };
    s.shared = c1;
    s.boxed = 42;
    s.raw = new int[] { 7, 8, 9 };
    s.words = new string[] { "x", null, null, "y" };
    return s;
  }
}

[Serializable]
public class BenchCard {
  public string name;
  public int f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13;
  public bool b0, b1, b2;
  public Tint tint;
  public DateTime obtained;
}

[Serializable]
public class BenchAccount {
  public List<BenchCard> cards;
  public List<BenchCard> favourites;
  public Dictionary<string, int> counters;
  public Dictionary<string, BenchCard> named;
  public List<string> log;
  public HashSet<string> seen;

  public static BenchAccount Build() {
    var a = new BenchAccount();
    a.cards = new List<BenchCard>();
    for (int i = 0; i < 2000; i++) {
      int v = i * 31;
      a.cards.Add(new BenchCard {
        name = "card" + i, f0 = v, f1 = v + 1, f2 = v + 2, f3 = v + 3, f4 = v + 4, f5 = v + 5, f6 = v + 6,
        f7 = v + 7, f8 = v + 8, f9 = v + 9, f10 = v + 10, f11 = v + 11, f12 = v + 12, f13 = v + 13,
        b0 = i % 2 == 0, b1 = i % 3 == 0, b2 = i % 5 == 0, tint = (Tint)(i % 3 == 0 ? 0 : i % 3 == 1 ? 5 : -3),
        obtained = new DateTime(637000000000000000L + i * 10000000L, DateTimeKind.Utc)
      });
    }
    a.favourites = new List<BenchCard>();
    for (int i = 0; i < 500; i++) a.favourites.Add(a.cards[i * 4]);
    a.counters = new Dictionary<string, int>();
    for (int i = 0; i < 300; i++) a.counters.Add("counter" + i, i);
    a.named = new Dictionary<string, BenchCard>();
    for (int i = 0; i < 300; i++) a.named.Add("hero" + i, a.cards[i * 5]);
    a.log = new List<string>();
    for (int i = 0; i < 300; i++) a.log.Add("entry " + i);
    a.seen = new HashSet<string>();
    for (int i = 0; i < 300; i++) a.seen.Add("seen" + i);
    return a;
  }
}

public static class Peer {
  static readonly StringBuilder Out = new StringBuilder();

  static string Str(string s) { return s == null ? "<null>" : s; }
  static string B(bool b) { return b ? "True" : "False"; }

  static string CardText(Card c) {
    if (c == null) return "<null>";
    return "{" + Str(c.name) + "," + c.level + "," + B(c.locked) + "," + (int)c.tint + "," +
           (c.partner == null ? "<null>" : c.partner.name) + "}";
  }

  static string Join<T>(IEnumerable<T> items, Func<T, string> f) {
    if (items == null) return "<null>";
    var parts = new List<string>();
    foreach (var x in items) parts.Add(f(x));
    return "[" + string.Join(",", parts) + "]";
  }

  static string Map<T>(Dictionary<string, T> map, Func<T, string> f) {
    if (map == null) return "<null>";
    var parts = new List<string>();
    foreach (var kv in map) parts.Add(kv.Key + ":" + f(kv.Value));
    return "{" + string.Join(",", parts) + "}";
  }

  static string Date(DateTime d) { return d.Ticks + "/" + d.Kind; }

  static void Line(string name, string value) { Out.Append(name).Append('=').Append(value).Append('\n'); }

  static void Describe(Sample s) {
    var inv = CultureInfo.InvariantCulture;
    Line("b", B(s.b));
    Line("u8", s.u8.ToString(inv));
    Line("i8", s.i8.ToString(inv));
    Line("ch", "U+" + ((int)s.ch).ToString("X4"));
    Line("i16", s.i16.ToString(inv));
    Line("u16", s.u16.ToString(inv));
    Line("i32", s.i32.ToString(inv));
    Line("u32", s.u32.ToString(inv));
    Line("i64", s.i64.ToString(inv));
    Line("u64", s.u64.ToString(inv));
    Line("f32", BitConverter.ToUInt32(BitConverter.GetBytes(s.f32), 0).ToString("X8"));
    Line("f64", BitConverter.DoubleToInt64Bits(s.f64).ToString("X16"));
    Line("dec", s.dec.ToString(inv));
    Line("span", s.span.Ticks.ToString(inv));
    Line("dtUtc", Date(s.dtUtc));
    Line("dtLocal", Date(s.dtLocal));
    Line("dtUnspec", Date(s.dtUnspec));
    Line("text", Str(s.text));
    Line("empty", Str(s.empty));
    Line("none", Str(s.none));
    Line("names", Join(s.names, Str));
    Line("numbers", Join(s.numbers, x => x.ToString(inv)));
    Line("flags", Join(s.flags, B));
    Line("tints", Join(s.tints, x => ((int)x).ToString(inv)));
    Line("cards", Join(s.cards, CardText));
    Line("emptyList", Join(s.emptyList, CardText));
    Line("nullList", Join(s.nullList, Str));
    Line("boolMap", Map(s.boolMap, B));
    Line("intMap", Map(s.intMap, x => x.ToString(inv)));
    Line("cardMap", Map(s.cardMap, CardText));
    Line("emptyMap", Map(s.emptyMap, x => x.ToString(inv)));
    Line("set", s.set == null ? "<null>" : "{" + string.Join(",", s.set) + "}");
    Line("emptySet", s.emptySet == null ? "<null>" : "{" + string.Join(",", s.emptySet) + "}");
    Line("id", s.id.ToString("D"));
    Line("tint", ((int)s.tint).ToString(inv));
    Line("outer", s.outer == null ? "<null>" :
         "{" + (s.outer.inner == null ? "<null>" : Str(s.outer.inner.label) + "," + s.outer.inner.depth) + "," +
         (int)s.outer.mode + "}");
    Line("boxed", s.boxed == null ? "<null>" : s.boxed.GetType().Name + ":" + Convert.ToString(s.boxed, inv));
    Line("raw", Join(s.raw, x => x.ToString(inv)));
    Line("words", Join(s.words, Str));
    bool haveCards = s.cards != null && s.cards.Count == 3;
    Line("shared is cards[1]", B(haveCards && ReferenceEquals(s.shared, s.cards[1])));
    Line("cards[2].partner is cards[0]", B(haveCards && ReferenceEquals(s.cards[2].partner, s.cards[0])));
    Line("cardMap[leader] is cards[0]",
         B(haveCards && s.cardMap != null && s.cardMap.ContainsKey("leader") && ReferenceEquals(s.cardMap["leader"], s.cards[0])));
  }

  static void CheckAccount(BenchAccount a) {
    if (a.cards.Count != 2000 || a.favourites.Count != 500 || a.counters.Count != 300 || a.named.Count != 300 ||
        a.log.Count != 300 || a.seen.Count != 300)
      throw new Exception("account has the wrong shape");
    if (!ReferenceEquals(a.favourites[7], a.cards[28]) || !ReferenceEquals(a.named["hero9"], a.cards[45]))
      throw new Exception("shared cards came back as copies");
    if (a.cards[1999].f13 != 1999 * 31 + 13 || a.cards[1999].name != "card1999")
      throw new Exception("card values differ");
  }

  static void Bench(Func<BenchAccount> make, byte[] given, int n) {
    var formatter = new BinaryFormatter();
    var account = make == null ? null : make();
    byte[] bytes = given;
    double writeUs = 0;
    if (account != null) {
      for (int i = 0; i < 3; i++) { var ms = new MemoryStream(); formatter.Serialize(ms, account); bytes = ms.ToArray(); }
      var sw = Stopwatch.StartNew();
      for (int i = 0; i < n; i++) { var ms = new MemoryStream(); formatter.Serialize(ms, account); bytes = ms.ToArray(); }
      writeUs = sw.Elapsed.TotalMilliseconds * 1000.0 / n;
    }
    for (int i = 0; i < 3; i++) CheckAccount((BenchAccount)formatter.Deserialize(new MemoryStream(bytes)));
    var rw = Stopwatch.StartNew();
    for (int i = 0; i < n; i++) formatter.Deserialize(new MemoryStream(bytes));
    double readUs = rw.Elapsed.TotalMilliseconds * 1000.0 / n;
    var inv = CultureInfo.InvariantCulture;
    if (account != null) Out.Append("write_us=").Append(writeUs.ToString("F1", inv)).Append('\n');
    Out.Append("read_us=").Append(readUs.ToString("F1", inv)).Append('\n');
    Out.Append("bytes=").Append(bytes.Length).Append('\n');
  }

  public static int Main(string[] args) {
    try {
      var formatter = new BinaryFormatter();
      switch (args.Length > 0 ? args[0] : "") {
        case "write":
          using (var f = File.Create(args[1])) formatter.Serialize(f, Sample.Build());
          break;
        case "describe":
          Describe(Sample.Build());
          break;
        case "print":
          using (var f = File.OpenRead(args[1])) {
            var root = formatter.Deserialize(f) as Sample;
            if (root == null) throw new Exception("the stream does not hold a Sample");
            Describe(root);
          }
          break;
        case "bench":
          Bench(BenchAccount.Build, null, int.Parse(args[1], CultureInfo.InvariantCulture));
          break;
        case "bench-read":
          Bench(null, File.ReadAllBytes(args[1]), int.Parse(args[2], CultureInfo.InvariantCulture));
          break;
        default:
          Console.Error.WriteLine("usage: write FILE | describe | print FILE | bench N | bench-read FILE N");
          return 2;
      }
    } catch (Exception e) {
      Console.Error.WriteLine(e.ToString());
      return 1;
    }
    var stdout = Console.OpenStandardOutput();
    var bytes = new UTF8Encoding(false).GetBytes(Out.ToString());
    stdout.Write(bytes, 0, bytes.Length);
    stdout.Flush();
    return 0;
  }
}
