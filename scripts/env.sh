# Shared by the scripts: the Wine prefix, the virtual display and a null sound
# device. Source it; it starts what is missing.
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEPREFIX="${QV_WINEPREFIX:-$top/build/wineprefix}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
export ALSA_CONFIG_PATH="$top/build/asound.conf"
mkdir -p "$top/build"
if [ ! -f "$ALSA_CONFIG_PATH" ]; then
    printf 'pcm.!default { type plug slave.pcm "nul" }\npcm.nul { type null }\nctl.!default { type hw card 0 }\n' \
        > "$ALSA_CONFIG_PATH"
fi

# A display of its own: runs side by side (two clones, a run beside the tests,
# test programs run by hand through scripts/wine-run) must not share the mouse
# and the keyboard focus. The server takes the first free number itself and
# writes it back, so two starting at once never end up on one display.
qv_start_display() {
    if [ -n "${DISPLAY:-}" ] && [ -z "${QV_FORCE_XVFB:-}" ]; then return; fi
    local f n=
    f=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1024x768x24 -wr -nolisten tcp 3>"$f" >/dev/null 2>&1 &
    QV_STARTED_XVFB=$!
    for _ in $(seq 100); do
        n=$(head -n 1 "$f")
        [ -n "$n" ] && break
        kill -0 "$QV_STARTED_XVFB" 2>/dev/null || break
        sleep 0.1
    done
    rm -f "$f"
    if [ -z "$n" ]; then
        kill "$QV_STARTED_XVFB" 2>/dev/null || true
        QV_STARTED_XVFB=
        echo "no virtual display could be started" >&2
        return 1
    fi
    export DISPLAY=":$n"
}

qv_start_wine() {
    /usr/lib/wine/wineserver -k0 >/dev/null 2>&1 && QV_WINESERVER_WAS_UP=1 || QV_WINESERVER_WAS_UP=0
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1 || true
    fi
    qv_font_replacements
    /usr/lib/wine/wineserver -p >/dev/null 2>&1 || true
    # Start the prefix's services here, away from CTest's output pipes: a
    # service started by a test would hold them open and CTest would wait.
    /usr/lib/wine/wine64 wineboot >/dev/null 2>&1 </dev/null || true
}

# The faces the program asks for by name, replaced in the prefix by the Debian
# fonts that cover their scripts (the setup installs them): the Latin faces by
# faces of the same widths, so texts take the room the windows were drawn for
# (Liberation Sans for Arial, Wine's own Tahoma; Verdana has no such face and
# takes DejaVu Sans, the nearest). Once per prefix and version of this list: a
# prefix made with an older list is given this one.
qv_fonts_mark="$WINEPREFIX/qv-fonts-2.reg"
qv_font_replacements() {
    local mark="$qv_fonts_mark"
    [ -f "$mark" ] && return
    {
        printf 'Windows Registry Editor Version 5.00\r\n\r\n'
        printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
        printf '"%s"="%s"\r\n' Gulim NanumGothic 굴림 NanumGothic "MS Gothic" IPAGothic \
            "ＭＳ Ｐゴシック" IPAPGothic SimSun "WenQuanYi Micro Hei" 宋体 "WenQuanYi Micro Hei" \
            MingLiU "WenQuanYi Micro Hei" 細明體 "WenQuanYi Micro Hei" \
            Arial "Liberation Sans" Verdana "DejaVu Sans"
    } | iconv -f UTF-8 -t UTF-16 > "$mark.new"
    /usr/lib/wine/wine64 regedit /S "$mark.new" >/dev/null 2>&1 </dev/null && mv "$mark.new" "$mark"
}

# Stops what qv_start_display and qv_start_wine started, nothing else.
qv_stop_started() {
    if [ "${QV_WINESERVER_WAS_UP:-1}" = 0 ]; then
        /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
        /usr/lib/wine/wineserver -w >/dev/null 2>&1 || true
    fi
    if [ -n "${QV_STARTED_XVFB:-}" ]; then
        kill "$QV_STARTED_XVFB" 2>/dev/null || true
        wait "$QV_STARTED_XVFB" 2>/dev/null || true
    fi
}
