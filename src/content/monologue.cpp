// The story's dialogue, one case per stage and one entry per line, in speaking order. Speakers are hero template
// names: the dialogue player shows each one's artwork. Lines in asterisks are a character's thoughts.
#include <utility>
#include <vector>

#include "content/monologue.h"

// Looks up the lines for a stage type and number and returns them as a Monologue that owns its
// text. GetMonologueInStage picks StoryLines or TutorialLines by the type, and these return pairs
// of pointers to string literals. It then copies each pair, in order, into a DialogueLine, whose
// constructor takes its strings by value and moves them into the fields. No state is kept between
// calls, so a caller may change its result without affecting the next one.
DialogueLine::DialogueLine(std::string speakerName, std::string line_)
    : spearkersName(std::move(speakerName)), line(std::move(line_)) {}

namespace {

using Lines = std::vector<std::pair<const char*, const char*>>;

// One shared spelling for the most frequent speaker, since a mistyped name would no longer match
// the hero template. Lines that mention the name in their text spell it out themselves, so
// changing this constant does not change them.
constexpr const char* kSaber = "Saber of Light";

// Each case returns its own braced list, so none falls through into the next and a new stage needs
// just a case of its own. The pairs hold pointers to literals, which live as long as the program,
// so returning them by value is fine. Text built at run time must not be put here, as its pointer
// could outlive it.
Lines StoryLines(int stage) {
  switch (stage) {
    // The enemy is only "he" here, and no later story case gives him a name; the tutorial text
    // does that.
    case 1:
      return {
          {kSaber, "So this is the past... The air is clean and the forest is quiet. He has not reached this age yet."},
          {kSaber, "Wild beasts everywhere, though. I will have to fight my way through."},
          {kSaber, "I must make haste and find my first potential candidates. I wonder who I will meet first."},
      };
    // Stage 2 has no case, so it takes the default and yields no dialogue. Fenko speaks here
    // before he joins in stage 4.
    case 3:
      return {
          {kSaber, "Hold on! That bear is twice your size!"},
          {"Fenko", "Ha! Twice my size means twice the dinner. Stand back, stranger."},
          {kSaber, "You fight with fire in your fists... exactly the kind of strength I came looking for."},
          {kSaber, "Let me help you. Afterwards, we need to talk."},
          {"Fenko", "Talk later. Bear first!"},
      };
    // The last entry is a thought. The asterisks are part of the stored text and pass through this
    // code unchanged, and they enclose the whole entry, so thought and speech are never mixed in
    // one line.
    case 4:
      return {
          {kSaber, "My name is Saber of Light. I have come from a future that is falling apart."},
          {kSaber, "I am gathering the strongest heroes of this age to stop what is coming."},
          {"Fenko", "The future, huh? Do they still have roast boar there?"},
          {"Fenko", "Fine, I'm in. Nobody else around here gives me a decent fight anyway."},
          {kSaber, "*He didn't believe a word I said... but he's coming along. That's a start.*"},
      };
    // Brask's remark about the wolves starts a thread that stage 7 takes up and stage 10 answers
    // with the fox, so these three have to agree when one is reworded.
    case 5:
      return {
          {kSaber, "Someone is blocking the path ahead."},
          {"Brask", "Turn back. These woods are under my protection, and I do not let strangers wander through them."},
          {"Fenko", "Brask! Still guarding trees like they owe you money?"},
          {"Brask", "Fenko. Of course it's you. Whatever you set on fire this time, you are putting it out."},
          {"Fenko", "Nothing's on fire! Yet. We're hunting wolves, want to come?"},
          {"Brask", "The wolves have been restless for days. Something is driving them out of the deep forest."},
          {"Fenko", "Then let's go find out what. Together, like old times."},
          {"Brask", "Very well. But if you burn a single tree, I leave."},
      };
    case 6:
      return {
          {"Fenko", "Hey Brask, how many bears do you think we can take at once?"},
          {"Brask", "Fewer than you think, and more than you can count."},
          {"Fenko", "That's not an answer!"},
          {"Brask", "It is the only one you will get. Keep your guard up."},
          {kSaber, "Both of you, focus. They are coming from both sides."},
      };
    // Saber's question refers back to Brask's words in stage 5. The quotes around "he" are escaped
    // because they sit inside a string literal; the stored line has plain quotes.
    case 7:
      return {
          {kSaber, "Brask, you said something was driving the animals out. Do you know what?"},
          {"Brask", "No. But the larvae have never come this close to the villages before."},
          {"Fenko", "Bugs. I hate bugs. They pop when you hit them."},
          {kSaber, "Creatures out of place, beasts fleeing their homes... I have seen this before."},
          {kSaber, "In my time, it was the first sign that he was near."},
          {"Brask", "Who is \"he\"?"},
          {kSaber, "Someone I hope you never have to meet. Let's keep moving."},
      };
    // The longest dialogue, with 16 entries. Saber's speech is split into seven entries in a row
    // under the same speaker, which keeps each line short. The entry with only dots is a silent
    // beat of its own and counts as a line like the others. Fenko's "For real this time" relies on
    // his casual yes in stage 4.
    case 8:
      return {
          {kSaber, "We should rest here for a moment. There is something I need to tell you both."},
          {"Brask", "You have been holding something back since the day we met."},
          {kSaber, "Yes. The future I come from has ended. Cities burned, rivers dried up, heroes fell one after another."},
          {"Fenko", "Sounds like a bad summer."},
          {kSaber, "It was worse than anything you can imagine."},
          {kSaber, "A single being did this. He does not conquer, he consumes: lands, armies, time itself."},
          {kSaber, "The heroes of my era fought him and lost. I was the last one standing."},
          {kSaber, "With the last of our power, I was sent back here, before his rise."},
          {kSaber, "If the strongest of this age stand together, the future can still change."},
          {kSaber, "That is why I need you. Both of you, and many more."},
          {kSaber, "I will not force anyone. But I am asking."},
          {"Fenko", "..."},
          {"Fenko", "You know what? I don't get half of that."},
          {"Fenko", "But I get that someone is going to hurt a lot of people, and that you're trying to stop him."},
          {"Fenko", "Count me in. For real this time."},
          {"Brask", "If the forest is in danger, I stand with you. Lead the way, Saber."},
      };
    case 9:
      return {
          {kSaber, "The trolls guard the way into the deep forest."},
          {kSaber, "Whatever scared the animals must be on the other side."},
          {"Fenko", "Trolls are just big boars with clubs. I've got this."},
          {kSaber, "Don't underestimate them. Strike together, and strike fast."},
      };
    // "ThreeTail Fox" is the speaker key, written as one word plus "Fox", and stage 999 uses it
    // again. The spoken text may word it freely, as "three tails" does, but the two keys must stay
    // identical.
    case 10:
      return {
          {kSaber, "There, in the clearing. A fox... with three tails?"},
          {"ThreeTail Fox", "Humans in my forest. I can smell your fire from here, little one."},
          {"Fenko", "Little?! Who are you calling little?"},
          {"Fenko", "You're the one who's been chasing everything out of the woods, aren't you!"},
          {"ThreeTail Fox", "I only rule what is mine. Leave now, or become part of it."},
          {kSaber, "Its power isn't natural. Something has been feeding it. Everyone, get ready!"},
      };
    // Follows from the fight with the fox in stage 10 and moves the story to the river, where
    // stages 12 to 20 take place.
    case 11:
      return {
          {kSaber, "The fox was only a symptom. The corruption flows from the rivers to the east."},
          {"Fenko", "Water? Ugh. Fire and water don't mix, you know."},
          {"Brask", "Then stay behind me. The river demons strike hard, but they are slow."},
      };
    // Ysolde's key is already her real name, although she introduces herself only in stage 13. A
    // speaker cannot be kept unknown by the text alone, as the key is handed on with the line.
    case 12:
      return {
          {"Brask", "Someone is fighting by the riverbank. Alone, against the whole horde."},
          {"Ysolde", "Don't just stand there! If you are not with the demons, help me push them back!"},
      };
    case 13:
      return {
          {"Brask", "You fight well. Who are you?"},
          {"Ysolde", "Ysolde. I keep the river clean, and lately the river has been full of filth."},
      };
    // Names Poseidon for the first time, ahead of his appearance in stage 19, and brings Ysolde
    // into the group. Her closing remark about the order of the enemies is plain text; nothing in
    // this function ties it to the battle itself.
    case 14:
      return {
          {"Ysolde", "These demons crawl out of the deep water every night."},
          {"Ysolde", "They serve a master who sleeps beneath the lake. They call him Poseidon."},
          {"Ysolde", "Every night he grows stronger, and every night fewer of my people come back."},
          {kSaber, "Then we will go to him before he fully wakes. Will you join us, Ysolde?"},
          {"Fenko", "We could use someone who doesn't mind getting wet."},
          {"Brask", "She has held this river alone for weeks."},
          {"Brask", "I would be proud to fight beside her."},
          {"Ysolde", "You are an odd group. A fire brat, a forest keeper and a knight who talks like a prophet."},
          {kSaber, "Odd groups are the only ones that ever win."},
          {"Ysolde", "Hmph. Fine. Until Poseidon is gone, I fight with you."},
          {"Ysolde", "Keep up. The shield bearers come first, then the staff casters."},
      };
    case 15:
      return {
          {"Brask", "The demons are forming ranks. They know we are coming."},
          {"Ysolde", "Good. Let them see us coming, and let them be afraid."},
      };
    // Thought and speech by the same speaker are two entries here, because the asterisks mark an
    // entire line.
    case 16:
      return {
          {kSaber, "*The enemies here are more organised than in the forest. Someone is commanding them.*"},
          {kSaber, "Stay close, everyone. This is no longer a hunt. It is a war."},
      };
    case 17:
      return {
          {"Fenko", "Brask, be honest. Am I getting stronger?"},
          {"Brask", "You hit harder than before."},
          {"Brask", "You also set my cloak on fire twice this morning."},
          {"Fenko", "That was an accident! Both times!"},
          {"Brask", "Then have fewer accidents and more victories."},
          {"Fenko", "Deal. Starting with these guys!"},
      };
    // A single entry is a complete dialogue; the resulting Monologue holds one line, which is both
    // first and last.
    case 18:
      return {
          {"Ysolde", "The lake is just ahead. I can feel him stirring beneath the surface."},
      };
    // The boss speaks as "Poseidon" here but as "Ultimate Poseidon" in stage 20. These are two
    // different speaker keys, so the portrait can change with the second form. Merging them into
    // one spelling would lose that.
    case 19:
      return {
          {kSaber, "The water is rising... He is awake."},
          {"Ysolde", "Poseidon! Your demons have poisoned my river long enough!"},
          {"Poseidon", "Little river keeper. You bring mortals to my lake and call it courage?"},
          {"Poseidon", "The one who gave me this power promised me the whole sea. You are only a snack on the way."},
      };
    // The first line, about being wounded, depends on the fight of stage 19 coming before it.
    // Stage 999 brings this form back under the same key.
    case 20:
      return {
          {"Ultimate Poseidon", "You wounded me... No one wounds me! Rise, waters, rise and give me everything!"},
          {"Ultimate Poseidon", "Behold the power my master granted me. Drown, all of you!"},
          {kSaber, "His master... So he really is reaching into this age. Break him now, before it's too late!"},
      };
    // "The sea guy" is Poseidon from stages 19 and 20. Quorl's greeting and his next sentence are
    // separate entries, though one speaker says both.
    case 21:
      return {
          {kSaber, "The heat here is unbearable. The land itself is burning."},
          {"Fenko", "Finally, a place that feels like home!"},
          {"Quorl", "Hey, hey, you there."},
          {"Quorl", "You're the ones who crushed the sea guy, right? Word travels fast."},
          {"Quorl", "The name's Quorl. Fire demons keep pouring out of the volcano, and I'd rather not fight them alone."},
          {kSaber, "You want to join us?"},
          {"Quorl", "Join, help, tag along. Call it whatever you like, just don't slow me down."},
          {kSaber, "Then show us the way."},
          {"Quorl", "Follow the smoke. You can't miss it."},
      };
    // The thought links the red sky to the night at the lake, so it depends on the stages before
    // 21.
    case 22:
      return {
          {kSaber, "Quorl, how long have the demons been here?"},
          {"Quorl", "A month, maybe two. They appeared the same night the sky turned red."},
          {kSaber, "*The same night as the lake... He is moving faster than I feared.*"},
      };
    case 23:
      return {
          {"Quorl", "Okay, listen."},
          {"Quorl", "Shields in front, axes behind. Always the same formation."},
          {"Quorl", "Break the shields and the rest fall apart."},
          {"Quorl", "Easy. Probably."},
      };
    // Again a single entry. It announces the opponent of stage 25 without naming him.
    case 24:
      return {
          {kSaber, "Careful I can sense him nearby. We are about to face the most violent person of all the people I remember."},
      };
    // The name is written "MrKindwell", without a dot or space, both as the key and in the text.
    // The key has to keep that form whatever the text says.
    case 25:
      return {
          {kSaber, "There he is. MrKindwell."},
          {"MrKindwell", "Kind, they call me. Isn't that funny? I have never been kind a single day of my life."},
          {"MrKindwell", "Your friends will scream so beautifully. Come, let's begin."},
          {"Quorl", "Yeah, no. This guy gives me the creeps. Let's end him fast."},
          {kSaber, "Don't let him get close to anyone alone. Together!"},
      };
    // Wendel says she watched the defeat of MrKindwell, so this dialogue makes sense only after
    // stage 25. From here on she speaks as one of the group.
    case 26:
      return {
          {"Wendel", "Stop right there. These flames belong to me."},
          {kSaber, "We are not here to take anything. We are here to stop the demons."},
          {"Wendel", "Everyone says that. Then they take the fire for themselves."},
          {"Wendel", "...But you did beat MrKindwell. I watched it from the ridge."},
          {"Wendel", "Fine. I'm Wendel. I'll walk with you until I decide you're lying."},
          {kSaber, "That's fair. Welcome, Wendel."},
      };
    case 27:
      return {
          {"Wendel", "Why do you always fight at the front, Saber? You're not the strongest here."},
          {kSaber, "Because I have already watched too many people fall behind me."},
      };
    case 28:
      return {
          {"Wendel", "Quorl, you never take anything seriously."},
          {"Quorl", "Sure I do. Naps. Snacks. Not dying."},
          {"Wendel", "The demons get stronger with every stage we clear."},
          {"Wendel", "If you keep joking, one of them is going to get you."},
          {"Quorl", "Then I guess you'll have to watch my back. Thanks, Wendel."},
      };
    // The "her" of the thought is Quessin, who is revealed in stage 30; naming her here would give
    // that away.
    case 29:
      return {
          {kSaber, "The heart of the volcano is close. I know this presence..."},
          {kSaber, "*No. It can't be her. Not here, not now.*"},
      };
    // Quessin speaks as an opponent, and stage 31 deals with what her change of sides means to
    // Saber. Her key returns in stage 999.
    case 30:
      return {
          {"Quessin", "Saber. You look older than I remember."},
          {kSaber, "Quessin... You were one of us. In my time you died protecting the last city!"},
          {"Quessin", "In your time. In this time, I was offered a choice, and I chose to live."},
          {"Quessin", "He showed me the future you came from. He showed me how it ends."},
          {"Quessin", "I would rather stand on the winning side than die on yours."},
          {"Quessin", "Put down your sword, or I will take it from you."},
      };
    case 31:
      return {
          {kSaber, "*Quessin... He has reached this age already, and he is turning our own heroes.*"},
          {kSaber, "I can't let this shake me. The others are counting on me."},
          {kSaber, "The fortress of the earth demons lies ahead. We push on."},
      };
    case 32:
      return {
          {"Fenko", "Hey, Saber. You've been quiet since the volcano."},
          {"Fenko", "Whatever happened back there, you're not fighting it alone. Got it?"},
      };
    case 33:
      return {
          {"Quorl", "Those archers on the walls are going to be a pain."},
          {"Wendel", "Then we burn the walls."},
          {"Brask", "Or we go through the gate like sensible people. Shields up."},
      };
    // Varnok is an opponent in this stage and the next, admits defeat in stage 36 and leads the
    // group from stage 37. He keeps one speaker key throughout, so the change of sides lives only
    // in the text.
    case 34:
      return {
          {"Varnok", "So you are the little band that has been wrecking my borders."},
          {kSaber, "Varnok. The warlord of the earth fortress."},
          {kSaber, "Your soldiers are demons. Do you even know who gave them to you?"},
          {"Varnok", "I know that they obey me, and that they win."},
          {"Varnok", "Reach my gate, and I will show you what real strength looks like."},
      };
    case 35:
      return {
          {"Varnok", "You made it this far. I am almost impressed."},
          {"Varnok", "Now fall, like everyone else who has ever stood against me!"},
      };
    // Opens with Varnok's defeat, so it must follow the fight announced in stage 35.
    case 36:
      return {
          {"Varnok", "I lost... to a handful of wanderers."},
          {"Varnok", "The one who gave me these soldiers told me I could not lose. He lied."},
          {kSaber, "He lies to everyone. Fight with us, Varnok, and make him pay for it."},
      };
    case 37:
      return {
          {"Varnok", "My soldiers still fight. He has taken them from me."},
          {kSaber, "Then we free them, or we stop them. Will you lead the way?"},
          {"Varnok", "I know every stone of this fortress."},
          {"Varnok", "Follow me. And try to keep up."},
      };
    case 38:
      return {
          {"Brask", "The demons keep coming, no matter how many we defeat."},
          {"Ysolde", "Someone is opening the way for them, from deeper inside."},
          {"Quorl", "Great. So there's a worse guy behind the bad guys. Classic."},
      };
    // Varnok's second entry is a thought about whoever sits on his throne; stage 40 answers it
    // with Hennard.
    case 39:
      return {
          {"Varnok", "Beyond this hall is the throne room. Someone sits on my throne now."},
          {"Varnok", "*Whoever you are, you will regret it.*"},
      };
    // The last of the consecutive stages. Hennard hints at the light warriors, but stage 41 has no
    // case and gives an empty list.
    case 40:
      return {
          {"Hennard", "Welcome, Saber of Light. I have been expecting you for a very long time."},
          {kSaber, "Hennard... You are his herald. I saw your banner over the ruins of my world."},
          {"Hennard", "Then you know how this ends. The light warriors above have already answered his call."},
          {"Hennard", "I will not let you reach them. Not while I still stand!"},
      };
    // Stages 997 to 999 lie outside the run from 1 to 40 but are looked up with the same "story"
    // type. They need numbers of their own, since the number is all that tells one dialogue from
    // another here.
    case 997:
      return {
          {kSaber, "A boar this huge could tear through a whole village. Let's stop it here."},
          {"Fenko", "Look at the size of that thing!"},
          {"Wendel", "Careful, Fenko. It looks angry."},
          {"Fenko", "Let's burn it and eat it."},
      };
    // Vellamy speaks only in this stage. Quorl's one-word line is what Saber's next line answers,
    // so the two belong together.
    case 998:
      return {
          {kSaber, "Skeletons, rising from the old graves. Quorl, is that you?"},
          {"Quorl", "Yo."},
          {kSaber, "You could say more than one word, you know."},
          {"Vellamy", "Save your breath for the fight. The dead do not rest on their own."},
          {"Fenko", "Then let's put them back to sleep!"},
      };
    // Brings back the fox, Poseidon in his second form and Quessin, with the keys of stages 10, 20
    // and 30. If one of those keys is renamed, it must be renamed here too. The other two foes,
    // Nameless Berserker and Mirkveil, speak in no other case.
    case 999:
      return {
          {kSaber, "This is what waits in the future: the strongest foes I ever faced, all of them serving him."},
          {kSaber, "Remember how this feels. One day you will have to face them for real."},
          {"Fenko", "Bring it on! I'm not scared of a bunch of... okay, that's a lot of them."},
          {"Nameless Berserker", "RAAAAAAGH!"},
          {"ThreeTail Fox", "The little fire again. You never learn."},
          {"Ultimate Poseidon", "The tide rises for all of you."},
          {"Quessin", "You can't win this, Saber. You never could."},
          {"Mirkveil", "Hmph."},
      };
    // A stage without a case, such as 2, 41, 0 or a negative number, is a normal result and not an
    // error: the empty list becomes an empty Monologue.
    default: return {};
  }
}

// The tutorial lobby's dialogue before the first summon.
Lines TutorialLines(int stage) {
  // Stage 10 is the only one with tutorial dialogue. The number is independent of story stage 10,
  // because the caller has already chosen this function by the stage type.
  if (stage != 10) return {};
  return {
      {kSaber, "You fought well, and you have seen what kind of enemies await."},
      {kSaber, "I can't gather every hero alone. I need someone to lead them."},
      {kSaber, "I'm entrusting the future to YOU. Go summon heroes, make a team that you think is the best and help me put a stop to ..... Vidmire."},
  };
}

}  // namespace

// Splits the work in two steps: choose the raw list by type, then convert it. The conversion is
// shared, so both kinds of dialogue give the same form of result.
Monologue MonologueDataClass::GetMonologueInStage(const std::string& stageType, int stage) {
  Monologue monologue;
  // Starts empty and stays so when neither type matches, which lets an unknown type pass through
  // the loop below without a special case.
  Lines lines;
  // The two names differ in their capitals: "story" is lower case and "Tutorial" is not. "Story"
  // with 1 therefore matches neither branch and gives an empty result.
  if (stageType == "story") {
    lines = StoryLines(stage);
  } else if (stageType == "Tutorial") {
    lines = TutorialLines(stage);
  }
  // Building a DialogueLine turns both pointers into strings that the result owns. The order of
  // the list is kept, as it is the speaking order; stage 12, for example, gives Brask's line at
  // index 0 and Ysolde's at index 1.
  for (const auto& [speaker, text] : lines) monologue.dialogueLines.emplace_back(speaker, text);
  return monologue;
}
