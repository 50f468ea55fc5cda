-- Headless Ardour session check, run twice by session_check.sh through
-- ardour7-lua: once to build and save a session, once (in a new process) to
-- load it again.
--
-- Arguments (key=value, "set" may repeat):
--   phase=create|reload
--   dir=<folder>        session folder (created by phase "create")
--   type=VST3|LV2       plug-in format
--   plugin=<name|uri>   plug-in name (VST 3) or URI (LV2)
--   rate=<Hz>           sample rate of the dummy backend and the session
--   seconds=<s>         length of the test signal
--   mono=1              also run the plug-in on a mono track
--   set=<Title>=<value> plain parameter value to set (phase "create")
--
-- Phase "create":
--   1. starts the "None (Dummy)" backend and creates a session with a stereo
--      track "ZV" (and with mono=1 a mono track "ZVmono");
--   2. makes each track's test signal: Ardour's own noise generator is inserted
--      on the track and bounced into a region, which then replaces the
--      generator as the track's playlist;
--   3. inserts the plug-in on each track, sets the parameters and reads them
--      back, rolls the transport for a second (realtime process calls on the
--      engine's threads) and bounces each track through its plug-in (offline
--      process calls in Ardour's bounce block size);
--   4. saves the session and writes the parameter values it read to
--      <dir>/zv-params.txt.
-- Phase "reload": loads the session, reads the parameters of each restored
-- plug-in (each must equal the saved value), rolls and bounces once more.
--
-- Reloading runs in a new process on purpose: the plug-in module is loaded
-- afresh and its state can only come from the session file. (Ardour 7.3 also
-- hangs on exit after closing and loading a session in one luasession.)
-- Lines starting with "ZV " are read by the shell script; any failure raises
-- a Lua error, which makes ardour7-lua exit with status 1.

local opt = { set = {} }
for _, a in ipairs(arg) do
  local k, v = a:match("^([^=]+)=(.*)$")
  if not k then error("bad argument '" .. a .. "'") end
  if k == "set" then
    local title, value = v:match("^(.*)=([^=]+)$")
    if not title or not tonumber(value) then error("bad set '" .. v .. "'") end
    table.insert(opt.set, { title = title, value = tonumber(value) })
  else
    opt[k] = v
  end
end
for _, k in ipairs({ "phase", "dir", "type", "plugin", "rate", "seconds" }) do
  if not opt[k] then error("missing argument " .. k .. "=") end
end
local rate = math.tointeger(tonumber(opt.rate))
local frames = math.floor(tonumber(opt.seconds) * rate)
local session_name = "zvhost"
local params_file = opt.dir .. "/zv-params.txt"
local tracks = { { name = "ZV", channels = 2 } }
if opt.mono == "1" then
  table.insert(tracks, { name = "ZVmono", channels = 1 })
end
local plugin_types = { VST3 = ARDOUR.PluginType.VST3, LV2 = ARDOUR.PluginType.LV2 }
local plugin_type = plugin_types[opt.type] or error("unknown plug-in type " .. opt.type)

local function report(...)
  print("ZV " .. table.concat({ ... }, " "))
end

local function start_engine()
  local backend = AudioEngine:set_backend("None (Dummy)", "", "")
  if not backend then error("the dummy backend is not available (hide-dummy-backend?)") end
  backend:set_device_name("Silence")
  backend:set_sample_rate(rate)
  backend:set_buffer_size(512)
  if AudioEngine:start(false) ~= 0 or not AudioEngine:running() then
    error("the audio engine did not start")
  end
end

-- Ardour addresses a plug-in parameter by its control-port number; find it by title.
local function control_by_title(proc)
  local plug = proc:to_insert():plugin(0)
  local map = {}
  for k = 0, plug:parameter_count() - 1 do
    local j = plug:nth_parameter(k, true)
    if plug:parameter_is_control(j) and plug:parameter_is_input(j) then
      local title = plug:parameter_label(j)
      if map[title] == nil then map[title] = k end
    end
  end
  return map
end

-- The plain values Ardour shows, by title, and the titles in control order.
local function read_parameters(proc)
  local controls = control_by_title(proc)
  local values = {}
  local titles = {}
  for title, k in pairs(controls) do
    values[title] = ARDOUR.LuaAPI.get_processor_param(proc, k, true)
    table.insert(titles, title)
  end
  table.sort(titles, function(a, b) return controls[a] < controls[b] end)
  return values, titles
end

-- Bounces [0, frames) of the track, processed up to and including `endpoint`.
-- Ardour writes one mono file per channel; their paths follow the name.
local function bounce(track, endpoint, name, channels)
  local region = track:bounce_range(0, frames, ARDOUR.InterThreadInfo(), endpoint, true, name)
  if region:isnil() then error("bounce '" .. name .. "' failed") end
  local audio = region:to_audioregion()
  if region:length():samples() ~= frames or audio:n_channels() ~= channels then
    error("bounce '" .. name .. "' has " .. region:length():samples() .. " frames, "
          .. audio:n_channels() .. " channels")
  end
  local paths = {}
  for c = 0, channels - 1 do
    table.insert(paths, region:source(c):to_filesource():path())
  end
  report("BOUNCE", name, table.concat(paths, " "))
  return region
end

local function roll_a_moment()
  Session:request_locate(0, false, ARDOUR.LocateTransportDisposition.MustStop,
      ARDOUR.TransportRequestSource.TRS_UI)
  sleep(0.2)
  Session:request_roll(ARDOUR.TransportRequestSource.TRS_UI)
  sleep(1)
  local rolled = Session:transport_sample()
  Session:request_stop(false, false, ARDOUR.TransportRequestSource.TRS_UI)
  sleep(0.2)
  report("ROLLED", rolled)
  if rolled < rate / 4 then error("the transport did not roll (" .. rolled .. " samples)") end
end

local function plugin_on(route)
  local proc = route:nth_plugin(0)
  if proc:isnil() then error("track " .. route:name() .. " has no plug-in") end
  local streams = proc:to_insert():input_streams():n_audio() .. "-"
      .. proc:to_insert():output_streams():n_audio()
  report("STREAMS", route:name(), streams)
  return proc
end

-- A track whose playlist holds `channels` channels of noise at -12 dBFS.
local function new_noise_track(t)
  local route = Session:new_audio_track(t.channels, t.channels, nil, 1, t.name,
      ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true):front()
  local track = route:to_track()
  -- strict I/O: plug-ins keep the track's channel count, so a mono track asks
  -- the plug-in for a mono-in, mono-out arrangement
  route:set_strict_io(true)
  local gen = ARDOUR.LuaAPI.new_luaproc(Session, "ACE Noise")
  if gen:isnil() then error("Ardour's 'ACE Noise' generator is missing") end
  route:add_processor_by_index(gen, 0, nil, true)
  ARDOUR.LuaAPI.set_processor_param(gen, 0, -12) -- level, dBFS
  local input = bounce(track, gen, t.name .. "-input", t.channels)
  route:remove_processor(gen, nil, true)
  -- a region fades in and out over 64 samples by default; the signal must stay as written
  local audio = input:to_audioregion()
  audio:set_fade_in_active(false)
  audio:set_fade_out_active(false)
  audio:set_envelope_active(false)
  track:playlist():add_region(input, Temporal.timepos_t(0), 1, false, 0, 0, false)
  return route
end

local function insert_plugin(route)
  local proc = ARDOUR.LuaAPI.new_plugin(Session, opt.plugin, plugin_type, "")
  if proc:isnil() then error("Ardour does not know the plug-in '" .. opt.plugin .. "'") end
  if route:add_processor_by_index(proc, 0, nil, true) ~= 0 then
    error("the plug-in could not be inserted on track " .. route:name())
  end
  local controls = control_by_title(proc)
  for _, s in ipairs(opt.set) do
    local k = controls[s.title]
    if k == nil then error("the plug-in has no parameter '" .. s.title .. "'") end
    if not ARDOUR.LuaAPI.set_processor_param(proc, k, s.value) then
      error("could not set '" .. s.title .. "'")
    end
  end
  return plugin_on(route)
end

local function create()
  create_session(opt.dir, session_name, rate)
  if not Session then error("could not create the session in " .. opt.dir) end
  local file = assert(io.open(params_file, "w"))
  local procs = {}
  for _, t in ipairs(tracks) do
    local route = new_noise_track(t)
    local proc = insert_plugin(route)
    local plug = proc:to_insert():plugin(0)
    report("PLUGIN", plug:name(), "by", plug:maker(), "id", plug:unique_id())
    local values, titles = read_parameters(proc)
    for _, title in ipairs(titles) do
      report("PARAM", t.name, title, "=", values[title])
      file:write(t.name, "\t", title, "\t", string.format("%.9g", values[title]), "\n")
    end
    procs[t.name] = { route = route, proc = proc }
  end
  file:close()

  roll_a_moment()
  for _, t in ipairs(tracks) do
    local p = procs[t.name]
    bounce(p.route:to_track(), p.proc, t.name .. "-output", t.channels)
  end
  if Session:save_state("", false, false, false, false, false) ~= 0 then
    error("saving the session failed")
  end
  report("SAVED", opt.dir .. "/" .. session_name .. ".ardour")
end

local function reload()
  load_session(opt.dir, session_name)
  if not Session then error("could not load the session in " .. opt.dir) end
  local values = {}
  local procs = {}
  for _, t in ipairs(tracks) do
    local route = Session:route_by_name(t.name)
    if route:isnil() then error("track " .. t.name .. " is missing after loading") end
    local proc = plugin_on(route)
    procs[t.name] = { route = route, proc = proc }
    values[t.name] = read_parameters(proc)
  end
  local checked, mismatches = 0, 0
  for line in io.lines(params_file) do
    local name, title, saved = line:match("^(.*)\t(.*)\t(.*)$")
    local now = values[name][title]
    checked = checked + 1
    if now == nil or string.format("%.9g", now) ~= saved then
      report("MISMATCH", name, title, "saved", saved, "loaded", tostring(now))
      mismatches = mismatches + 1
    end
  end
  if mismatches > 0 then error(mismatches .. " parameter(s) not restored") end
  report("RESTORED", checked, "parameters")
  roll_a_moment()
  for _, t in ipairs(tracks) do
    local p = procs[t.name]
    bounce(p.route:to_track(), p.proc, t.name .. "-reloaded", t.channels)
  end
end

start_engine()
if opt.phase == "create" then
  create()
elseif opt.phase == "reload" then
  reload()
else
  error("unknown phase " .. opt.phase)
end
report("OK", opt.phase)
