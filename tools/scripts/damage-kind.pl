#!/usr/bin/env perl
# damage-kind.pl KIND IN OUT MARK: writes OUT, the data file IN damaged with one kind of hostile content,
# the rest of the file left as it is so that the game reads all it read before. MARK is a path that a
# call to the system would create; the game must never make it. Exits 3 when the kind does not apply to
# the file (no value of the sort it changes), 2 on a wrong call.
#
# Files in Lua syntax (the damage goes on the file's first table, or its first value of the kind named):
#   loop            the file ends in "while true do end"
#   nest            a table constructor nested 200 000 deep
#   chain           the first table gets a child 200 000 levels deep, built as the file runs, each level
#                   a copy of the table's first named node (a bone, a widget), so that readers walk it
#   huge            the first table gets 8 388 608 entries
#   type-number     the first table is the number 7
#   type-table      the first string value (else the first number value) is a table
#   range-negative  the first number with a range is -1000000: places and offsets, which may be any
#                   number, are passed over (the list is in lua() below); in a figure's list it is the
#                   first goods frame id; a skeleton, a fairy's list and what the game does not read have
#                   no number with a range
#   range-2p31      the same with 2147483648 (2^31)
#   range-ffffffff  the same with 0xFFFFFFFF
#   missing         the first key the game cannot do without is left out; keys with a default of their own
#                   are passed over, as leaving one out is no damage: a skeleton's offsets of the head and
#                   the feet, config.cfg's settings (a new player's volumes), a window's own frame and
#                   place (Image, SrcRect, WinEx, Pos, HAlign, VAlign at its top: no frame, the top left
#                   corner) and MapSettings' ProgressStartLevel and ProgressSwapLevel (the boards' levels);
#                   nor is a key the game never reads: MapSettings' sceneryItem and shopItems of its levels
#                   (the block at the file's end sets them anew) and bk03_animal.lua's sheep (its list of
#                   animals is empty)
#   utf8            the first string starts with bytes that are not UTF-8
#   sys-os          calls os.execute to touch MARK
#   sys-io          opens MARK for writing through io.open
#   sys-require     opens MARK through require("io")
#   sys-load        compiles and runs a chunk that opens MARK (loadstring)
#   xpcall-loop     xpcall of an endless loop with an endless loop as its message handler
#   slow-compare    an endless loop comparing two strings of 2 MiB (each comparison one instruction)
#   hash-collide    80 000 string constants of 64 bytes that differ only where Lua 5.1's string hash does
#                   not look, so that every one lands in one chain as the file is parsed
#   oversized       the file ends in a comment that makes it 1.2 GB, sparse on the disk
#   long-list       the first list of tables (a widget list, the leaves, the buttons, the sounds) holds
#                   its first entry 100 000 times, written out (at most 6 MB of text)
#   widget-flood    (a layout, .gui) its first widget named 300 000 times in its list, one table over and
#                   over: a box, and a log of some lines
#   outside-path    the first file the file names (a skeleton, a picture, a script) named by the absolute
#                   path of a copy of it in the folder WF_OUTSIDE_DIR (else beside MARK), outside the run's
#                   data folder, a copy in Lua syntax ending in an error "WF outside file ran": refused with one
#                   box naming the file that gave it, and never read by any road (the error in the log or on
#                   the standard error says it ran)
#   control-text    the file raises an error whose text holds line breaks, a forged "ERROR NOTIFICATION"
#                   line and a terminal's clear-screen escape
#   sound-repeat    (a sound list) its largest sound (music too) named 1 200 times more as a sound, under
#                   names of its own
#   missing-sounds  (a sound list) 20 000 sounds more, each of a file that is not there: a log of some lines
#   missing-pictures (CacheList.lua) its list of pictures holds 100 000 names of pictures that are not there:
#                   a log of some lines, no box
# Pictures and sounds:
#   jpeg-bomb       (a .jpg) the picture made progressive, its header saying 16384 x 16384 (ImageMagick's
#                   convert makes it; without it the kind does not apply)
#   long-silence    (an .ogg) the sound replaced by the file WF_SILENT_OGG (fifty minutes of silence, made by
#                   damage-kinds-sweep.sh with tools/scripts/silent-ogg.c)
# strings.xml:
#   rename          every <text> tag renamed <name>
#   missing         the entry BUTTON_OK left out
#   utf8            the translation of MAINMENU_PLAY (the menu's first button) starts with bytes that are
#                   not UTF-8
#   nest            an element nested 200 000 deep
#   type-element    the name MAINMENU_PLAY is an element instead of text
#   empty           the file empty (the only file of the start damaged)
# Level files (.lev, little-endian fields at fixed places):
#   range-money     money -1000000
#   range-goal      the first goal's target 0xFFFFFFFF
#   range-background background type 200
#   range-times     gold and silver times 255:255
#   range-buyers    no buyers (count 0)
#   type-goal       the first goal of the goods code 250, which names no goods
#   long-scenery    the level's first scenery record written 50 000 times (none: the kind does not apply)
#   missing-scenery 5 000 scenery records naming a table no scenery script holds
#   unknown-scenery 5 000 scenery records naming 5 000 tables no scenery script holds (NoSuch00000 on):
#                   the box names the level, not the undamaged scenery script
use strict;
use warnings;

my ($kind, $in, $out, $mark) = @ARGV;
die "usage: $0 KIND IN OUT MARK\n" unless defined $mark;
open(my $fh, '<:raw', $in) or die "$0: $in: $!\n";
my $text = do { local $/; <$fh> };
close $fh;

my $depth = 200000;
my $result;
my $sparse = 0; # the size the file is made up to, without writing the bytes, when above 0
if ($in =~ /\.jpg$/i) {
    $result = picture($kind, $in);
} elsif ($in =~ /\.ogg$/i) {
    $result = sound($kind);
} elsif ($in =~ /\.lev$/i) {
    $result = level($kind, $text);
} elsif ($in =~ /\.xml$/i) {
    $result = strings($kind, $text);
} else {
    $result = lua($kind, $text, $mark, lc $in);
}
if (!defined $result) {
    exit 3;
}
open(my $o, '>:raw', $out) or die "$0: $out: $!\n";
print $o $result;
truncate($o, $sparse) or die "$0: $out: $!\n" if $sparse > length $result;
close $o;
exit 0;

# The offset just after a balanced table constructor that opens at OFFSET of TEXT (strings and comments
# passed over); undef when it does not close.
sub table_end {
    my ($text, $offset) = @_;
    my $level = 0;
    for (my $i = $offset; $i < length $text; ++$i) {
        my $c = substr($text, $i, 1);
        if ($c eq '"' || $c eq "'") {
            for (++$i; $i < length $text && substr($text, $i, 1) ne $c; ++$i) {
                ++$i if substr($text, $i, 1) eq '\\';
            }
        } elsif (substr($text, $i, 2) eq '--') {
            my $end = index($text, "\n", $i);
            return undef if $end < 0;
            $i = $end;
        } elsif ($c eq '{') {
            ++$level;
        } elsif ($c eq '}') {
            return $i + 1 if --$level == 0;
        }
    }
    return undef;
}

# The first entry of a list of tables in TEXT: its offset and its text, or nothing.
sub first_list_entry {
    my ($text) = @_;
    my $code = join('', map { my $l = $_; substr($l, 0, code_end($l)) . (' ' x (length($l) - code_end($l))) }
        split /(?<=\n)/, $text);
    while ($code =~ /\{\s*(?=\{)/g) {
        my $at = $+[0];
        my $end = table_end($text, $at);
        return ($at, substr($text, $at, $end - $at)) if defined $end;
    }
    return ();
}

# The code of a Lua line without its comment (a "--" outside a string starts it).
sub code_end {
    my ($line) = @_;
    my $quote = '';
    for (my $i = 0; $i < length $line; ++$i) {
        my $c = substr($line, $i, 1);
        if ($quote) {
            if ($c eq '\\') { ++$i; next; }
            $quote = '' if $c eq $quote;
        } elsif ($c eq '"' || $c eq "'") {
            $quote = $c;
        } elsif (substr($line, $i, 2) eq '--') {
            return $i;
        }
    }
    return length $line;
}

# The key a number at OFFSET of TEXT is read under: the name of the innermost table or assignment still
# open there ("Pos" in "Sprite = { Pos = { 4"), undef in a list of nameless tables.
sub key_at {
    my ($text, $offset) = @_;
    my $before = join('', map { substr($_, 0, code_end($_)) } split /(?<=\n)/, substr($text, 0, $offset));
    $before =~ s/"[^"\\\n]*"/""/g;
    1 while $before =~ s/\{[^{}]*\}//g;
    return $before =~ /([A-Za-z_]\w*)\s*=\s*(?:\{[^={}]*)*\z/ ? $1 : undef;
}

# Replaces the first number matching PATTERN in code (outside comments and the code lines first_in_code
# passes over) whose key does not match FREE by NEW. Undef when there is none.
sub first_ranged_number {
    my ($text, $pattern, $new, $free) = @_;
    my $at = 0;
    for my $line (split /(?<=\n)/, $text) {
        my $start = $at;
        $at += length $line;
        next if $line =~ /^\s*(?:for|if|while|local|function|return|elseif)\b/;
        my $code = substr($line, 0, code_end($line));
        while ($code =~ /$pattern/g) {
            my ($from, $to) = ($-[0], $+[0]);
            my $key = key_at($text, $start + $from);
            next if defined $key && $key =~ $free;
            my $found = substr($code, $from, $to - $from);
            substr($text, $start + $from, $to - $from) = $found =~ s/-?[\d.]+$/$new/r;
            return $text;
        }
    }
    return undef;
}

# Replaces, in the code of the first line where PATTERN matches (outside comments), the match by what
# REPLACE returns for it. Undef when no line matches.
sub first_in_code {
    my ($text, $pattern, $replace, $skip) = @_;
    my @lines = split /(?<=\n)/, $text;
    for my $line (@lines) {
        # Code, not data: a loop bound or a condition is no value the game reads.
        next if $line =~ /^\s*(?:for|if|while|local|function|return|elseif)\b/;
        next if defined $skip && $line =~ $skip;
        my $end = code_end($line);
        my $code = substr($line, 0, $end);
        if ($code =~ $pattern) {
            my ($from, $to) = ($-[0], $+[0]);
            my $new = $replace->(substr($code, $from, $to - $from));
            substr($line, $from, $to - $from) = $new;
            return join('', @lines);
        }
    }
    return undef;
}

sub first_table {
    my ($text) = @_;
    return $text =~ /^([A-Za-z_]\w*)\s*=\s*\{/m ? $1 : undef;
}

sub lua_string {
    my ($s) = @_;
    $s =~ s/(["\\])/\\$1/g;
    return "\"$s\"";
}

sub lua {
    my ($kind, $text, $mark, $name) = @_;
    my $table = first_table($text);
    my $value = qr/"[^"\\]*"|-?\d+(?:\.\d+)?|\{[^{}]*\}|\{(?:[^{}]|\{[^{}]*\})*\}/;
    my $number = qr/(?<=[={,])\s*-?\d+(?:\.\d+)?(?![\w.])/;
    my $append = sub { return $text . "\n" . $_[0] . "\n"; };
    my $m = lua_string($mark);
    if ($kind eq 'loop') {
        return $append->('while true do end');
    } elsif ($kind eq 'nest') {
        return $append->('WfNested = ' . ('{' x $depth) . ('}' x $depth));
    } elsif ($kind eq 'chain') {
        return undef unless defined $table;
        return $append->(<<"EOF");
do
    local node = $table
    for _, value in pairs($table) do
        if type(value) == "table" and (value.Name ~= nil or value.Type ~= nil) then
            node = value
            break
        end
    end
    local top = {}
    local last = top
    for _ = 1, $depth do
        local level = {}
        for key, value in pairs(node) do
            level[key] = value
        end
        last[1] = level
        last = level
    end
    node[#node + 1] = top[1]
end
EOF
    } elsif ($kind eq 'huge') {
        return undef unless defined $table;
        return $append->("for i = #$table + 1, 8388608 do $table\[i] = $table\[1] or i end");
    } elsif ($kind eq 'type-number') {
        return undef unless defined $table;
        return $append->("$table = 7");
    } elsif ($kind eq 'type-table') {
        return first_in_code($text, qr/(?<![\w.])[A-Za-z_]\w*\s*=(?!=)\s*"[^"\\]*"/, sub { $_[0] =~ s/"[^"]*"$/{}/r; })
            // first_in_code($text, qr/(?<![\w.])[A-Za-z_]\w*\s*=(?!=)\s*-?\d+(?:\.\d+)?(?![\w.])/,
                             sub { $_[0] =~ s/-?[\d.]+$/{}/r; });
    } elsif ($kind =~ /^range-(negative|2p31|ffffffff)$/) {
        my $range = $1;
        my %values = (negative => '-1000000', '2p31' => '2147483648', ffffffff => '0xFFFFFFFF');
        my $new = $values{$range};
        # A skeleton's numbers are places, turns and depths, which may be any number: none has a range.
        return undef if $name =~ /(?:_skel\.lua|\.skel)$/;
        # A fairy carries nothing on an arm: the game reads no number of its list.
        return undef if $name =~ /(?:^|\/)fairy_\w*list\.lua$/;
        # A tutorial's numbers are groups, kinds of tip and lock flags, each any 32-bit number, and times:
        # none is out of range below 0, and a number past 32 bits goes on its first group.
        return undef if $range eq 'negative' && $name =~ /(?:^|\/)education\w*\.lua$/i;
        # A figure's list: the frame id of carried goods (its other numbers are free places and scales).
        my $id = $name =~ /list\.lua$/
            ? first_in_code($text, qr/(?<![\w.])id\s*=(?!=)\s*[\w.]+/, sub { $_[0] =~ s/[\w.]+$/$new/r; })
            : undef;
        # Places and offsets may be any number, so no reader has a range to keep them in: a position
        # ("Pos", a hint's "hintPos", a figure's "pX" and "pY"), a click box's offsets ("OffHRect"), a
        # text's box on the screen ("TextArea"). The damage goes on the file's first other number.
        my $free = qr/^(?:Pos|hintPos|pX|pY|OffHRect|TextArea)$/;
        # An achievement's id, target and prize may be any unsigned 32-bit number, and its progress flag any
        # number: 2^31 and 0xFFFFFFFF are in range there (a negative number is not).
        $free = qr/^(?:Pos|hintPos|pX|pY|OffHRect|TextArea|Id|MaxProgress|Prize|useProgress)$/
            if $range ne 'negative' && $name =~ /(?:^|\/)achievementgui\.lua$/i;
        # Scenery whose list of objects is empty uses none of its tables.
        return undef if $text =~ /^AllObjects\s*=\s*\{\s*\}/m;
        # The thief drops a bag of his own, the monster carries nothing and the plain errand boy's goods
        # sit as his upgraded look's list says: no one reads these lists' "ObjList". The damage goes on
        # the thief's bag (read wherever a thief runs; his cages only where one can be caught), or nowhere.
        if ($name =~ /(?:^|\/)(?:thieflist|monsterlist|boy_normal_list)\.lua$/) {
            return undef unless $text =~ /^ThiefBag\s*=/m;
            my $end = $-[0];
            my $rest = first_ranged_number(substr($text, $end), $number, $new, $free);
            return defined $rest ? substr($text, 0, $end) . $rest : undef;
        }
        # The map shop's goods begin with the number in the name of their hint text ("Hint132"), not a
        # number with a range: the damage goes on the first good's first icon frame.
        if ($name =~ /(?:^|\/)mapshop\.lua$/) {
            return first_in_code($text, qr/\{\s*\d+\s*,\s*-?\d+/, sub { $_[0] =~ s/-?\d+$/$new/r; });
        }
        return $id // first_ranged_number($text, $number, $new, $free);
    } elsif ($kind =~ /^(?:missing|utf8)$/ && $name =~ /(?:^|\/)bk03_animal\.lua$/) {
        return undef;
    } elsif ($kind eq 'missing') {
        # Keys with a default, or never read (see the list above), are passed over: a skeleton's numbers at
        # the top (a bone's name may not be left out), every setting of config.cfg, the board levels and the
        # levels' first keys of MapSettings, and a window's own frame and place (its widgets' keys may not
        # be left out).
        my $optional = $name =~ /(?:_skel\.lua|\.skel)$/ ? qr/^[A-Za-z_]\w*\s*=\s*-?[\d.]+\s*$/
            : $name =~ /(?:^|\/)config\.cfg$/ ? qr/./
            : $name =~ /(?:^|\/)mapsettings\.lua$/ ? qr/^\s*(?:Progress(?:Start|Swap)Level\s*=|\{\s*sceneryItem\b)/
            : $text =~ /\{\s*Type\s*=\s*"/ ? qr/^\s*(?:Image|SrcRect|WinEx|Pos|HAlign|VAlign)\s*=/
            : undef;
        return first_in_code($text, qr/(?<![\w.])[A-Za-z_]\w*\s*=(?!=)\s*(?:$value)\s*[,;]?/, sub { ''; },
                             $optional);
    } elsif ($kind eq 'utf8') {
        return first_in_code($text, qr/"/, sub { "\"\xff\xfe\xc0\xaf"; });
    } elsif ($kind eq 'sys-os') {
        return $append->("os.execute(\"touch \" .. $m)");
    } elsif ($kind eq 'sys-io') {
        return $append->("io.open($m, \"w\"):close()");
    } elsif ($kind eq 'sys-require') {
        return $append->("require(\"io\").open($m, \"w\"):close()");
    } elsif ($kind eq 'sys-load') {
        return $append->("loadstring(\"io.open(\" .. string.format(\"%q\", $m) .. \", 'w'):close()\")()");
    } elsif ($kind eq 'xpcall-loop') {
        return $append->('xpcall(function() while true do end end, function() while true do end end)');
    } elsif ($kind eq 'slow-compare') {
        # Built by doubling, which costs a few instructions, not by string.rep, which is charged its count.
        return $append->('do local s = "x" for _ = 1, 21 do s = s .. s end local a, b = s .. "x", s .. "y" '
            . 'while true do local _ = a < b end end');
    } elsif ($kind eq 'hash-collide') {
        # A string of 64 bytes is hashed on every third byte from its end (63, 60, ... 3): bytes 1, 2, 4
        # and 5 are never looked at.
        my @strings;
        for my $n (0 .. 79999) {
            my $s = 'a' x 64;
            my $v = $n;
            for my $at (1, 2, 4, 5) {
                substr($s, $at, 1) = chr(ord('a') + $v % 26);
                $v = int($v / 26);
            }
            push @strings, "\"$s\"";
        }
        return $append->("WfCollide = {\n" . join(",\n", @strings) . "\n}");
    } elsif ($kind eq 'oversized') {
        $sparse = 1200 * 1000 * 1000;
        return $text . "\n--";
    } elsif ($kind eq 'long-list') {
        my ($at, $entry) = first_list_entry($text);
        return undef unless defined $at;
        my $count = int(6000000 / (length($entry) + 2));
        $count = 100000 if $count > 100000;
        substr($text, $at + length $entry, 0) = (",\n" . $entry) x ($count - 1);
        return $text;
    } elsif ($kind eq 'widget-flood') {
        # One table named 300 000 times in the list: some 1.2 MB of text, within what a file may run.
        return undef unless $name =~ /\.gui$/;
        my $code = join('', map { my $l = $_; substr($l, 0, code_end($l)) . (' ' x (length($l) - code_end($l))) }
            split /(?<=\n)/, $text);
        return undef unless $code =~ /\{\s*Type\s*=/;
        my $at = $-[0];
        my $end = table_end($text, $at);
        return undef unless defined $end;
        my $entry = substr($text, $at, $end - $at);
        substr($text, $end, 0) = ',WfW' x 299999;
        return "local WfW = $entry\n" . $text;
    } elsif ($kind eq 'outside-path') {
        # The first file the file names, named by the absolute path of a copy outside the data folder of
        # the run: a file that is there, and that says so if it ever runs.
        my ($folder) = $in =~ m{^(.*)/[^/]*$};
        my ($beside) = $mark =~ m{^(.*)/[^/]*$};
        $beside = $ENV{WF_OUTSIDE_DIR} if ($ENV{WF_OUTSIDE_DIR} // '') ne '';
        my $code = join('', map { my $l = $_; substr($l, 0, code_end($l)) . (' ' x (length($l) - code_end($l))) }
            split /(?<=\n)/, $text);
        while ($code =~ /"([^"\\\n]+\.(?:lua|skel|anim|ani|mesh|particle|fnt|gui|png|jpg|ogg|audio))"/gi) {
            my ($at, $file) = ($-[1], $1);
            next unless -f "$folder/$file";
            my $copy = "$beside/$file";
            my ($copies) = $copy =~ m{^(.*)/[^/]*$};
            system('mkdir', '-p', $copies) == 0 or die "$0: $copies: cannot make it\n";
            open(my $named, '<:raw', "$folder/$file") or die "$0: $folder/$file: $!\n";
            my $bytes = do { local $/; <$named> };
            close $named;
            $bytes .= "\nerror(\"WF outside file ran\")\n" if $file !~ /\.(?:png|jpg|ogg)$/i;
            open(my $made, '>:raw', $copy) or die "$0: $copy: $!\n";
            print $made $bytes;
            close $made;
            substr($text, $at, length $file) = $copy;
            return $text;
        }
        return undef;
    } elsif ($kind eq 'missing-pictures') {
        return undef unless $name =~ /(?:^|\/)cachelist\.lua$/;
        my $code = join('', map { my $l = $_; substr($l, 0, code_end($l)) . (' ' x (length($l) - code_end($l))) }
            split /(?<=\n)/, $text);
        return undef unless $code =~ /(?<![\w.])List\s*=\s*\{/;
        substr($text, $+[0], 0) = join('', map { sprintf("\"wfm%05d.png\",\n", $_) } 1 .. 100000);
        return $text;
    } elsif ($kind eq 'missing-sounds') {
        return undef unless $name =~ /\.audio$/;
        my ($at, $entry) = first_list_entry($text);
        return undef unless defined $at && $entry =~ /Name\s*=\s*"[^"]*"/;
        my $sound = "{ Name = \"WfMissing%05d\", File = \"sound/wf_missing_%05d.ogg\" }";
        substr($text, $at + length $entry, 0) = join('', map { ",\n" . sprintf($sound, $_, $_) } 1 .. 20000);
        return $text;
    } elsif ($kind eq 'control-text') {
        return $append->('error("x\\nERROR NOTIFICATION: forged\\n\\27[2J\\7")');
    } elsif ($kind eq 'sound-repeat') {
        return undef unless $name =~ /\.audio$/;
        my ($at, $entry) = first_list_entry($text);
        return undef unless defined $at && $entry =~ /Name\s*=\s*"[^"]*"/;
        # The largest sound the list names (music too, which is streamed: named here as a sound, decoded
        # whole), 1 200 times under names of its own.
        my ($folder) = $in =~ m{^(.*)/[^/]*$};
        my ($largest, $size) = (undef, -1);
        while ($text =~ /File\s*=\s*"([^"]+)"/g) {
            my $bytes = -s "$folder/$1" // -1;
            ($largest, $size) = ($1, $bytes) if $bytes > $size;
        }
        return undef unless defined $largest;
        my $sound = "{ Name = \"WfRepeated%d\", File = \"$largest\", Cache = 2, Volume = 0.5 }";
        substr($text, $at + length $entry, 0) = join('', map { ",\n" . sprintf($sound, $_) } 1 .. 1200);
        return $text;
    }
    die "$0: no damage \"$kind\" for a file in Lua syntax\n";
}

sub strings {
    my ($kind, $text) = @_;
    if ($kind eq 'rename') {
        return $text =~ s{<(/?)text>}{<$1name>}gr;
    } elsif ($kind eq 'missing') {
        my $cut = $text =~ s{[ \t]*<string><text>BUTTON_OK</text>.*?</string>\n?}{}r;
        return $cut eq $text ? undef : $cut;
    } elsif ($kind eq 'utf8') {
        my $cut = $text =~ s{(<text>MAINMENU_PLAY</text><translate>)}{$1\xff\xfe\xc0\xaf}r;
        return $cut eq $text ? undef : $cut;
    } elsif ($kind eq 'nest') {
        return $text =~ s{</root>}{('<a>' x $depth) . ('</a>' x $depth) . "\n</root>"}er;
    } elsif ($kind eq 'type-element') {
        my $cut = $text =~ s{<text>(MAINMENU_PLAY)</text>}{<text><b>$1</b></text>}r;
        return $cut eq $text ? undef : $cut;
    } elsif ($kind eq 'empty') {
        return '';
    }
    die "$0: no damage \"$kind\" for strings.xml\n";
}

sub level {
    my ($kind, $bytes) = @_;
    my $put = sub {
        my ($offset, $format, $value) = @_;
        my $field = pack($format, $value);
        return undef if length($bytes) < $offset + length $field;
        substr($bytes, $offset, length $field) = $field;
        return $bytes;
    };
    # background 0, gold 1-2, silver 3-4, money 5 (int32), six goals from 9 of a code byte and a uint32
    # target, then the thieves (a count and four bytes each), the storehouse goods (a count and a byte
    # each) and the buyers' count.
    if ($kind eq 'range-money') {
        return $put->(5, 'l<', -1000000);
    } elsif ($kind eq 'range-goal') {
        return $put->(10, 'L<', 0xFFFFFFFF);
    } elsif ($kind eq 'range-background') {
        return $put->(0, 'C', 200);
    } elsif ($kind eq 'range-times') {
        return $put->(1, "N", 0xFFFFFFFF);
    } elsif ($kind eq 'type-goal') {
        return $put->(9, 'C', 250);
    } elsif ($kind eq 'long-scenery' || $kind eq 'missing-scenery' || $kind eq 'unknown-scenery') {
        # The header (39 bytes, then the thieves, the storehouse goods and the buyers, each a count and
        # its entries), the grids, then the scenery: a count and records of a table name of 60 bytes,
        # two places, a kind and a draw order.
        my $at = 39;
        for my $size (4, 1, 1) {
            return undef if length($bytes) <= $at;
            $at += 1 + $size * unpack('C', substr($bytes, $at, 1));
        }
        $at += 4992;
        return undef if length($bytes) < $at + 4;
        my $count = unpack('l<', substr($bytes, $at, 4));
        my $record;
        if ($kind eq 'long-scenery') {
            return undef if $count <= 0 || length($bytes) < $at + 4 + 73;
            $record = substr($bytes, $at + 4, 73);
            $count = 50000;
        } elsif ($kind eq 'unknown-scenery') {
            return substr($bytes, 0, $at) . pack('l<', 5000) .
                join('', map { pack('a60 f< f< C l<', sprintf('NoSuch%05d', $_), 100, 100, 0, 0) } 0 .. 4999);
        } else {
            $record = pack('a60 f< f< C l<', 'WfNoSuchScenery', 100, 100, 0, 0);
            $count = 5000;
        }
        return substr($bytes, 0, $at) . pack('l<', $count) . ($record x $count);
    } elsif ($kind eq 'range-buyers') {
        my $at = 39;
        return undef if length($bytes) <= $at;
        $at += 1 + 4 * unpack('C', substr($bytes, $at, 1));
        return undef if length($bytes) <= $at;
        $at += 1 + unpack('C', substr($bytes, $at, 1));
        return $put->($at, 'C', 0);
    }
    die "$0: no damage \"$kind\" for a level file\n";
}

sub picture {
    my ($kind, $in) = @_;
    die "$0: no damage \"$kind\" for a picture\n" unless $kind eq 'jpeg-bomb';
    my $made = "$out.progressive";
    system('convert', $in, '-interlace', 'JPEG', "jpeg:$made") == 0 or return undef;
    open(my $fh, '<:raw', $made) or return undef;
    my $bytes = do { local $/; <$fh> };
    close $fh;
    unlink $made;
    # The frame header of a progressive picture (FFC2): length, precision, then height and width.
    my $at = index($bytes, "\xff\xc2");
    return undef if $at < 0;
    substr($bytes, $at + 5, 4) = pack('n n', 16384, 16384);
    return $bytes;
}

sub sound {
    my ($kind) = @_;
    die "$0: no damage \"$kind\" for a sound\n" unless $kind eq 'long-silence';
    my $silent = $ENV{WF_SILENT_OGG} // '';
    return undef unless -s $silent;
    open(my $fh, '<:raw', $silent) or return undef;
    my $bytes = do { local $/; <$fh> };
    close $fh;
    return $bytes;
}
