// A cross-fade with a flash of the material colour and a slight zoom around the middle of the sweep.
@vertex
@include Brenso/Common/TexturedVertex
@fragment
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform sampler2D _NextTex;
uniform vec4 _Color;
uniform float _Progress;
layout(location = 0) out vec4 fragColor;
uniform float _FlashPhase;
uniform float _FlashIntensity;
uniform float _FlashZoomEffect;
void main() {
    float flash = sin(_Progress * 3.14159265);
    float zoom = 1.0 - flash * _FlashZoomEffect * 0.1;
    vec2 uv = (v_uv - vec2(0.5)) * zoom + vec2(0.5);
    float fade = smoothstep(0.5 - _FlashPhase * 0.5, 0.5 + _FlashPhase * 0.5, _Progress);
    vec4 base = mix(texture(_MainTex, uv), texture(_NextTex, uv), fade);
    float amount = clamp(pow(flash, 2.0) * _FlashIntensity, 0.0, 1.0);
    if (_Progress >= 1.0) amount = 0.0;
    fragColor = vec4(mix(base.rgb, _Color.rgb, amount), 1.0);
    if (_Progress >= 1.0) fragColor = texture(_NextTex, v_uv);
}
